/*
 * Turns the first hit on a building into its destruction. ApplyDamage sets the dead flag, then
 * goes through reward, debris, sound and death event before it releases the building. OnEnable
 * clears the flag, so a reused building can be hit again, and Initialize supplies the wallet,
 * factory and sound that these steps use.
 */
#include "game/building/BuildingDamageReceiver.h"

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/building/Building.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/characters/OnDamageReceiverDeadParams.h"
#include "game/characters/PlayerAttack.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/render/MainCameraProjection.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BuildingDamageReceiver)

void BuildingDamageReceiver::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Building", Building);
  visitor.Field("_priority", _priority);
  visitor.Field("_deathPS", _deathPS);
}

void BuildingDamageReceiver::OnEnable() { _isDead = false; }

void BuildingDamageReceiver::Initialize(Wallet& wallet, FXFactory& fxFactory, AudioDataProvider& audioDataProvider) {
  _wallet = &wallet;
  _fxFactory = &fxFactory;
  _audioData = &audioDataProvider.GetAudioData(AudioDataType::BuildingDamage);
}

engine::Transform& BuildingDamageReceiver::Transform() const { return transform(); }

void BuildingDamageReceiver::ApplyDamage(IAttack* attack) {
  // Two hits in one frame (two killers, or two colliders in one blow) must not
  // hand the same building back to its pool twice.
  if (_isDead) return;
  // Set before the steps below, so that a hit caused from inside one of them, say by a listener of
  // the death event, also stops at the check above.
  _isDead = true;
  CheckForMoneyEarned(attack);
  PlayDeathParticleSystem();
  PlayBreakSound();
  InvokeDeadEvent();
  // Released last, because the steps above still read this object's position.
  if (stonewall::Building* building = Building.Get()) building->Release();
}

void BuildingDamageReceiver::CheckForMoneyEarned(IAttack* attack) {
  // The cast gives null for any other kind of attack and for a null attack, so neither pays.
  if (!dynamic_cast<PlayerAttack*>(attack)) return;
  _wallet->AddMoney(_breakReward);
  _fxFactory->CreateMoneyEarnedFX(transform().position() + glm::vec3(0.0f, _rewardPopupHeight, 0.0f), _breakReward);
}

void BuildingDamageReceiver::PlayDeathParticleSystem() {
  if (_fxFactory) {
    _fxFactory->PlayBurst(_deathPS, transform().position());
  } else if (_deathPS) {
    // Before Initialize there is no factory, so the burst is created directly, unrotated (w comes
    // first in the quaternion).
    engine::Instantiate(_deathPS, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

bool BuildingDamageReceiver::OnScreen(const glm::vec3& world) {
  const glm::vec3 screen = engine::MainCameraWorldToScreen(world);
  // A point behind the camera can still project to x and y inside the screen, hence the depth
  // test. The edges count as inside: at a width of 1920, x = 1920 passes and 1921 does not.
  return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= static_cast<float>(engine::Screen::width) &&
         screen.y <= static_cast<float>(engine::Screen::height);
}

void BuildingDamageReceiver::PlayBreakSound() const {
  // Heard where it can be seen: a wall falling far off screen would only confuse.
  if (!_audioData || !OnScreen(transform().position())) return;
  korva::KorvaFW::AudioManager()->PlayAudio(*_audioData);
}

void BuildingDamageReceiver::InvokeDeadEvent() {
  // The parameters live on the stack for this one call, so a listener must not keep the pointer.
  const OnDamageReceiverDeadParams params(this);
  korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnDamageReceiverDead, &params);
}

}  // namespace stonewall
