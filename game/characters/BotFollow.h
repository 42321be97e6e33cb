#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace stonewall {

class AnimatorController;
class MoveAlongAgent;
class Skin;

// Makes a killer bot chase a target, re-aiming every frame, and feeds the skin's
// running animation with the agent's speed.
class BotFollow : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Takes the skin's animator controller.
  void Initialize(Skin& skin);
  // Sets the target and enables the mover.
  void StartFollow(engine::Transform* target);
  // Enables the mover (resumes the chase).
  void StartFollow();
  // Disables the mover; always false.
  bool StopFollow();

  // The transform to chase; may be empty.
  engine::Transform* Target() const;
  void SetTarget(engine::Transform* target);

 private:
  engine::Ref<engine::GameObject> _target;
  engine::Ref<MoveAlongAgent> _moveAlongAgent;
  engine::Ref<AnimatorController> _animatorController;
};

}  // namespace stonewall
