/*
 * Turns the first blow into a complete death and ignores later ones while the dead flag is set.
 * ApplyDamage drives everything: it records who struck, pays for a player's kill, stops the body,
 * spawns blood, schedules the flattening and announces the death. Initialize must have supplied
 * the services before a player's blow arrives, because the reward path uses them without null
 * tests.
 */
#include "game/characters/SurvivorDamageReceiver.h"

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/OnDamageReceiverDeadParams.h"
#include "game/characters/PlayerAttack.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "game/flow/UIFactory.h"
#include "game/ui/gameplay/GameplayScreen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(SurvivorDamageReceiver)

void SurvivorDamageReceiver::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_priority", _priority);
  visitor.Field("_bloodPS", _bloodPS);
  visitor.Field("_rb", _rb);
  visitor.Field("_collider", _collider);
  visitor.Field("_skinTransform", _skinTransform);
  visitor.Field("_componentsToDisable", _componentsToDisable);
}

// Enabling the component makes the survivor killable again; _killedByPlayer keeps its old value
// until the next fatal blow.
void SurvivorDamageReceiver::OnEnable() { _isDead = false; }

void SurvivorDamageReceiver::Initialize(Wallet& wallet, AnimatorController* animatorController, FXFactory& fxFactory,
                                        UIFactory& uiFactory, AudioDataProvider& audioDataProvider) {
  _wallet = &wallet;
  _animatorController.Reset(animatorController);
  _fxFactory = &fxFactory;
  _uiFactory = &uiFactory;
  _audioDataProvider = &audioDataProvider;
}

engine::Transform& SurvivorDamageReceiver::Transform() const { return transform(); }

void SurvivorDamageReceiver::ApplyDamage(IAttack* attack) {
  // A second collider of the same body, or a second killer, finds it already dead.
  if (_isDead) return;
  // Set before any other step, so that a handler which causes another blow during this death is
  // turned away by the test above.
  _isDead = true;
  // Stored before the death is announced, so OnDead handlers can already read KilledByPlayer. A
  // null attack casts to null and counts as not the player's.
  _killedByPlayer = dynamic_cast<PlayerAttack*>(attack) != nullptr;
  CheckForPlayer(attack);
  DisableComponents();
  PlayDeathParticles();
  // The routine waits for the end of the frame, so death listeners called below still find the
  // body at its full scale.
  StartCoroutine(ZeroScaleRoutine());
  InvokeDeadEvent();
}

void SurvivorDamageReceiver::CheckForPlayer(IAttack* attack) {
  // Only the player's own killer earns anything.
  if (!dynamic_cast<PlayerAttack*>(attack)) return;
  _wallet->AddMoney(_killReward);
  _fxFactory->CreateMoneyEarnedFX(transform().position() + glm::vec3(0.0f, _rewardPopupHeight, 0.0f), _killReward);
  if (GameplayScreen* screen = _uiFactory->GameplayScreen()) screen->ShowCompliment();
  korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(AudioDataType::AmongDead));
}

void SurvivorDamageReceiver::DisableComponents() {
  for (const engine::Ref<engine::Behaviour>& component : _componentsToDisable) {
    // Empty references in the list are skipped.
    if (engine::Behaviour* behaviour = component.Get()) behaviour->SetEnabled(false);
  }
  if (engine::Rigidbody* rb = _rb.Get()) {
    // The collider is switched off below, so with gravity left on nothing would hold the body up
    // and it would sink through the ground.
    rb->SetUseGravity(false);
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (AnimatorController* animator = _animatorController.Get()) animator->Death();
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void SurvivorDamageReceiver::PlayDeathParticles() {
  // The quaternion is the identity (w first), so the blood appears unrotated whichever way the
  // body faces.
  if (_bloodPS) engine::Instantiate(_bloodPS, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::Routine SurvivorDamageReceiver::ZeroScaleRoutine() {
  co_await engine::EndOfFrame{};
  SetZeroScale();
}

void SurvivorDamageReceiver::SetZeroScale() {
  if (engine::GameObject* skin = _skinTransform.Get()) {
    skin->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, _lyingSkinOffset));
    skin->transform().SetLocalRotation(engine::EulerToQuat(glm::vec3(_lyingSkinTilt, 0.0f, 0.0f)));
  }
  const glm::vec3 scale = transform().localScale();
  // The height is replaced, not multiplied: a scale of (1, 2, 1) becomes (1, 0.01, 1), while width
  // and depth are kept.
  transform().SetLocalScale(glm::vec3(scale.x, _flatScale, scale.z));
}

void SurvivorDamageReceiver::InvokeDeadEvent() {
  OnDead.Invoke();
  // The parameters live on the stack for this call, so a bus listener must not keep the pointer.
  const OnDamageReceiverDeadParams params(this);
  korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnDamageReceiverDead, &params);
}

}  // namespace stonewall
