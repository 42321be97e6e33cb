#pragma once
#include "game/characters/IPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {
class Camera;
}

namespace korva {
class EventParams;
}

namespace stonewall {

class ScalePunch;

class AnimatorController;
class AudioDataProvider;
class BuildingSpawner;
class FXFactory;
class GameFactory;
class LevelInfoProvider;
class MoveAlongInput;
class PlayerDeathObserver;
class SkinDataProvider;
class SkinResolver;
class SurvivorDamageReceiver;
class UIFactory;
class Wallet;

// The player's survivor: walks along the joystick and raises a building when the
// finger lets go, earning money for each one raised.
class Survivor : public engine::Behaviour, public IPlayer {
 public:
  // Money for each building raised, and how high above the place point its pop-up shows.
  static constexpr int BuildingReward = 5;
  static constexpr float RewardPopupHeight = 2.5f;

  void Visit(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // The player's chosen survivor skin, the death and the building wired to it; the
  // match hears of the death first, then the player's labels go.
  void Initialize(LevelInfoProvider& levelInfoProvider, GameFactory& gameFactory, Wallet& wallet,
                  SkinDataProvider& skinDataProvider, FXFactory& fxFactory, UIFactory& uiFactory,
                  AudioDataProvider& audioDataProvider);

  // Walking and building on, the running animation following the stick; listens for
  // the finger lift.
  void Activate() override;
  void Deactivate() override;
  void Win() override;
  engine::Transform& GetTransform() override { return transform(); }

  AnimatorController* Animator() const { return _animatorController.Get(); }
  // Buildings raised by the player's finger this match.
  int BuildingsRaised() const { return _buildingsRaised; }

  engine::Ref<stonewall::SurvivorDamageReceiver> SurvivorDamageReceiver;
  engine::Ref<PlayerDeathObserver> DeathObserver;
  engine::Ref<MoveAlongInput> Move;
  engine::Ref<stonewall::BuildingSpawner> BuildingSpawner;

 private:
  void OnInputStop(const korva::EventParams* params);
  void OnDead();
  void RotateToCamera();

  engine::Ref<SkinResolver> _skinResolver;
  engine::Ref<engine::GameObject> _playerCanvas;
  engine::Ref<ScalePunch> _squash;  // the skin's squash when a building goes up
  engine::Ref<AnimatorController> _animatorController;
  Wallet* _wallet = nullptr;
  FXFactory* _fxFactory = nullptr;
  engine::Ref<engine::Camera> _camera;
  engine::Subscription _inputSubscription;  // while active: lifting the finger builds
  engine::Subscription _deathSubscription;
  int _buildingsRaised = 0;
};

}  // namespace stonewall
