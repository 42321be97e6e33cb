/*
 * Wires a bot killer together from its parts and switches them as a group. Initialize dresses it
 * first, because the attack and the chase are both set up from the skin and the animator is taken
 * from it. Activate and Deactivate then turn attack, range and chase on and off together. The
 * chase component holds the current target, so the target accessors only forward to it. Apart from
 * the skin resolver, a part that is not bound is skipped.
 */
#include "game/characters/KillerBot.h"

#include "game/characters/AnimatorController.h"
#include "game/characters/AttackRange.h"
#include "game/characters/BotAttack.h"
#include "game/characters/BotFollow.h"
#include "game/characters/BotWin.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/match/MPMember.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(KillerBot)

void KillerBot::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_attack", _attack);
  visitor.Field("_attackRange", _attackRange);
  visitor.Field("_follow", _follow);
  visitor.Field("_skinResolver", _skinResolver);
  visitor.Field("_mpMember", _mpMember);
}

void KillerBot::Start() { _camera.Reset(engine::Camera::main()); }

void KillerBot::Initialize(FXFactory& fxFactory, SkinDataProvider& skinDataProvider,
                           const MPDataProvider& mpDataProvider, AudioDataProvider& audioDataProvider) {
  // Dereferenced without a check, so the resolver must be bound before this call.
  SkinResolver& resolver = *_skinResolver;
  resolver.Initialize(skinDataProvider);
  resolver.SetRandomSkin(CharacterType::Killer);
  Skin* skin = resolver.CurrentSkin();
  // Without a skin the attack and the chase stay uninitialized, but the member setup below still
  // runs.
  if (skin) {
    _animatorController = skin->AnimatorController;
    // Keeps the player's joystick from driving a bot's running animation.
    if (AnimatorController* animator = _animatorController.Get()) animator->SpeedAlongInput = false;
    if (BotAttack* attack = _attack.Get()) attack->Initialize(fxFactory, audioDataProvider, *skin);
    if (BotFollow* follow = _follow.Get()) follow->Initialize(*skin);
  }
  if (stonewall::MPMember* member = _mpMember.Get()) member->Initialize(mpDataProvider);
}

void KillerBot::Activate() {
  if (BotAttack* attack = _attack.Get()) attack->SetEnabled(true);
  if (stonewall::AttackRange* range = _attackRange.Get()) range->SetEnabled(true);
  if (BotFollow* follow = _follow.Get()) follow->SetEnabled(true);
}

void KillerBot::Deactivate() {
  if (BotAttack* attack = _attack.Get()) attack->SetEnabled(false);
  if (stonewall::AttackRange* range = _attackRange.Get()) range->SetEnabled(false);
  if (BotFollow* follow = _follow.Get()) follow->SetEnabled(false);
  // Zeroed once the chase is off, so the running pose does not outlast the movement.
  if (AnimatorController* animator = _animatorController.Get()) animator->SetSpeed(0.0f);
  if (stonewall::MPMember* member = _mpMember.Get()) member->Disable();
}

void KillerBot::Win() {
  TurnToCamera(transform(), _camera.Get());
  if (AnimatorController* animator = _animatorController.Get()) animator->Win();
}

engine::Transform* KillerBot::CurrentTarget() const {
  BotFollow* follow = _follow.Get();
  return follow ? follow->Target() : nullptr;
}

void KillerBot::SetCurrentTarget(engine::Transform* target) {
  if (BotFollow* follow = _follow.Get()) follow->SetTarget(target);
}

}  // namespace stonewall
