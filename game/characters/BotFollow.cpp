/*
 * Steers the mover towards the target's current position and passes the mover's normalized speed
 * on to the animation. The chase is paused and resumed by switching the mover off and on, while
 * this component itself stays enabled. Update reads that switch, so a paused chase sends neither
 * destinations nor speeds.
 */
#include "game/characters/BotFollow.h"

#include "game/characters/AnimatorController.h"
#include "game/characters/MoveAlongAgent.h"
#include "game/characters/Skin.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BotFollow)

void BotFollow::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Target", _target);
  visitor.Field("_moveAlongAgent", _moveAlongAgent);
}

void BotFollow::Initialize(Skin& skin) { _animatorController = skin.AnimatorController; }

// Passes the target loaded with the fields back in; even when it is empty the mover is enabled,
// and Update waits for a target.
void BotFollow::Start() { StartFollow(Target()); }

void BotFollow::Update() {
  engine::Transform* target = Target();
  MoveAlongAgent* move = _moveAlongAgent.Get();
  if (!target || !move || !move->isActiveAndEnabled()) return;
  move->SetDestination(target->position());
  if (AnimatorController* animatorController = _animatorController.Get()) {
    animatorController->SetSpeed(move->GetNormalizedSpeed());
  }
}

void BotFollow::OnDisable() {
  if (MoveAlongAgent* move = _moveAlongAgent.Get()) move->SetEnabled(false);
}

void BotFollow::StartFollow(engine::Transform* target) {
  SetTarget(target);
  StartFollow();
}

void BotFollow::StartFollow() {
  if (MoveAlongAgent* move = _moveAlongAgent.Get()) move->SetEnabled(true);
}

bool BotFollow::StopFollow() {
  if (MoveAlongAgent* move = _moveAlongAgent.Get()) move->SetEnabled(false);
  return false;
}

engine::Transform* BotFollow::Target() const {
  engine::GameObject* target = _target.Get();
  return target ? &target->transform() : nullptr;
}

// The object is held rather than its transform, so Target must go through it and gives null once
// the reference is empty.
void BotFollow::SetTarget(engine::Transform* target) { _target.Reset(target ? &target->gameObject() : nullptr); }

}  // namespace stonewall
