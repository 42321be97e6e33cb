#pragma once
#include "game/characters/IBot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {
class Camera;
}

namespace stonewall {

class AnimatorController;
class AudioDataProvider;
class BotRandomPoint;
class BotRandomSpawnBuilding;
class BuildingSpawner;
class FXFactory;
class GameFactory;
class MoveAlongAgent;
class MPDataProvider;
class SkinDataProvider;
class SkinResolver;
class SurvivorDamageReceiver;
class UIFactory;
class Wallet;

// A survivor that is not the player: it wanders and raises buildings at random
// moments, and dies like any survivor.
class SurvivorBot : public engine::Behaviour, public IBot {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // A random survivor skin, the death, wandering and building wired to it, a random
  // nickname and flag; the badge goes when the bot dies.
  void Initialize(GameFactory& gameFactory, Wallet& wallet, SkinDataProvider& skinDataProvider, FXFactory& fxFactory,
                  UIFactory& uiFactory, const MPDataProvider& mpDataProvider, AudioDataProvider& audioDataProvider);

  stonewall::MPMember* MPMember() const override { return _mpMember.Get(); }
  engine::Transform& Transform() const override { return transform(); }
  // Building, wandering and moving on.
  void Activate() override;
  // Building, wandering and moving off, the animation frozen; the badge stays.
  void Deactivate() override;
  // Faces the camera and cheers.
  void Win();

  SurvivorDamageReceiver* DamageReceiver() const { return _survivorDamageReceiver.Get(); }
  AnimatorController* Animator() const { return _animatorController.Get(); }

 private:
  void OnDead();

  engine::Ref<BotRandomSpawnBuilding> _randomSpawnBuilding;
  engine::Ref<SurvivorDamageReceiver> _survivorDamageReceiver;
  engine::Ref<BuildingSpawner> _buildingSpawner;
  engine::Ref<MoveAlongAgent> _move;
  engine::Ref<BotRandomPoint> _botRandomPoint;
  engine::Ref<SkinResolver> _skinResolver;
  engine::Ref<stonewall::MPMember> _mpMember;
  engine::Ref<AnimatorController> _animatorController;
  engine::Ref<BotRandomPoint> _randomPoint;
  engine::Ref<engine::Camera> _camera;
  engine::Subscription _deathSubscription;
};

}  // namespace stonewall
