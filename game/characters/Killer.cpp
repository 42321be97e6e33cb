/*
 * Wires the player's killer together and switches its controls for the match. Initialize must come
 * first, as it picks the skin whose animator and weapon the other methods rely on. Between
 * Activate and Deactivate the character moves with the joystick, and the input-stop event starts a
 * swing.
 */
#include "game/characters/Killer.h"

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/BotWin.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Killer)

void Killer::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Move", Move);
  visitor.Field("SkinResolver", SkinResolver);
  visitor.Field("Attack", Attack);
}

void Killer::Initialize(CameraShaker* cameraShaker, FXFactory& fxFactory, SkinDataProvider& skinDataProvider,
                        AudioDataProvider& audioDataProvider) {
  _camera.Reset(engine::Camera::main());
  // The resolver is used without a check, so it must be set before this call.
  stonewall::SkinResolver& resolver = *SkinResolver;
  resolver.Initialize(skinDataProvider);
  resolver.SetPlayerSkin(CharacterType::Killer);
  Skin* skin = resolver.CurrentSkin();
  // With no skin, the animator stays unset and the attack is not initialized.
  if (!skin) return;
  _animatorController = skin->AnimatorController;
  if (AnimatorController* animator = _animatorController.Get()) animator->SpeedAlongInput = true;
  if (PlayerAttack* attack = Attack.Get()) attack->Initialize(cameraShaker, fxFactory, audioDataProvider, *skin);
}

void Killer::Activate() {
  if (MoveAlongInput* move = Move.Get()) move->SetEnabled(true);
  if (AnimatorController* animator = _animatorController.Get()) animator->SetEnabled(true);
  if (PlayerAttack* attack = Attack.Get()) attack->SetEnabled(true);
  // A repeated Activate keeps the existing subscription, so one input stop does not start the
  // attack twice.
  if (_inputSubscription.active()) return;
  _inputSubscription =
      korva::KorvaFW::CallbackSystem()->Listen(korva::CallbackKeys::OnInputStop, this, &Killer::OnInputStop);
}

void Killer::Deactivate() {
  if (MoveAlongInput* move = Move.Get()) move->SetEnabled(false);
  if (PlayerAttack* attack = Attack.Get()) attack->SetEnabled(false);
  if (AnimatorController* animator = _animatorController.Get()) {
    // Left on, this would let the next physics step write the joystick's length over the zero sent
    // below.
    animator->SpeedAlongInput = false;
    animator->SetSpeed(0.0f);
  }
  _inputSubscription.Cancel();
}

// Covers a killer destroyed while still active, whose handler must not be called afterwards.
void Killer::OnDestroy() { _inputSubscription.Cancel(); }

void Killer::OnInputStop(const korva::EventParams*) {
  // There is no chosen target here, hence the null.
  if (PlayerAttack* attack = Attack.Get()) attack->StartAttack(nullptr);
}

void Killer::Win() {
  RotateToCamera();
  if (AnimatorController* animator = _animatorController.Get()) animator->Win();
}

void Killer::RotateToCamera() { TurnToCamera(transform(), _camera.Get()); }

}  // namespace stonewall
