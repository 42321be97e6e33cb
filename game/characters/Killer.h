#pragma once
#include "game/characters/IPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {
class Camera;
}

namespace korva {
class EventParams;
}

namespace stonewall {

class AnimatorController;
class AudioDataProvider;
class CameraShaker;
class FXFactory;
class MoveAlongInput;
class PlayerAttack;
class SkinDataProvider;
class SkinResolver;

// The player's killer: walks along the joystick and swings when the finger lets go.
class Killer : public engine::Behaviour, public IPlayer {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // The player's chosen killer skin, its running animation following the stick, the
  // swing wired to it.
  void Initialize(CameraShaker* cameraShaker, FXFactory& fxFactory, SkinDataProvider& skinDataProvider,
                  AudioDataProvider& audioDataProvider);

  // Walking, the animation and the swing on; listens for the finger lift.
  void Activate() override;
  void Deactivate() override;
  void Win() override;
  engine::Transform& GetTransform() override { return transform(); }

  AnimatorController* Animator() const { return _animatorController.Get(); }

  engine::Ref<MoveAlongInput> Move;
  engine::Ref<stonewall::SkinResolver> SkinResolver;

 private:
  engine::Ref<AnimatorController> _animatorController;

 public:
  engine::Ref<PlayerAttack> Attack;

 private:
  void OnInputStop(const korva::EventParams* params);
  void RotateToCamera();

  engine::Ref<engine::Camera> _camera;
  engine::Subscription _inputSubscription;  // while active: lifting the finger swings
};

}  // namespace stonewall
