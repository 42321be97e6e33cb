/*
 * Joins the parts of the player's survivor: skin, walking, building, rewards and death. Initialize
 * must come first, since it stores the wallet and effects factory that OnInputStop uses without a
 * check, and fetches the animator the other methods drive. While active, lifting the finger asks
 * the spawner for a building, and a successful one pays money and plays feedback. The input
 * subscription runs from Activate to Deactivate, while the death subscription stays until the
 * object is destroyed.
 */
#include "game/effects/ScalePunch.h"
#include "game/characters/Survivor.h"

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/building/BuildLock.h"
#include "game/building/BuildingSpawner.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/BotWin.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/PlayerDeathObserver.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/input/Haptics.h"
#include "platform/render/Camera.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Survivor)

void Survivor::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("SurvivorDamageReceiver", SurvivorDamageReceiver);
  visitor.Field("DeathObserver", DeathObserver);
  visitor.Field("Move", Move);
  visitor.Field("BuildingSpawner", BuildingSpawner);
  visitor.Field("_skinResolver", _skinResolver);
  visitor.Field("_playerCanvas", _playerCanvas);
  visitor.Field("_squash", _squash);
}

void Survivor::Initialize(LevelInfoProvider& levelInfoProvider, GameFactory& gameFactory, Wallet& wallet,
                          SkinDataProvider& skinDataProvider, FXFactory& fxFactory, UIFactory& uiFactory,
                          AudioDataProvider& audioDataProvider) {
  _wallet = &wallet;
  _fxFactory = &fxFactory;
  _camera.Reset(engine::Camera::main());
  SkinResolver& resolver = *_skinResolver;
  resolver.Initialize(skinDataProvider);
  resolver.SetPlayerSkin(CharacterType::Survivor);
  // Fetched before the damage receiver is set up, because the receiver is handed this animator.
  if (Skin* skin = resolver.CurrentSkin()) _animatorController = skin->AnimatorController;
  stonewall::SurvivorDamageReceiver* receiver = SurvivorDamageReceiver.Get();
  if (receiver) receiver->Initialize(wallet, _animatorController.Get(), fxFactory, uiFactory, audioDataProvider);
  // Subscribed before our own death handler: the match ends before the labels go.
  if (PlayerDeathObserver* observer = DeathObserver.Get()) observer->Initialize(levelInfoProvider);
  if (stonewall::BuildingSpawner* spawner = BuildingSpawner.Get()) spawner->Initialize(gameFactory, audioDataProvider);
  // The check keeps a repeated Initialize from making OnDead run twice for one death.
  if (receiver && !_deathSubscription.active()) _deathSubscription = receiver->OnDead.Listen(this, &Survivor::OnDead);
}

void Survivor::Activate() {
  if (MoveAlongInput* move = Move.Get()) move->SetEnabled(true);
  if (AnimatorController* animator = _animatorController.Get()) animator->SpeedAlongInput = true;
  if (stonewall::BuildingSpawner* spawner = BuildingSpawner.Get()) spawner->SetEnabled(true);
  // The parts above are switched on at each call, but the listener is added once: with two, a
  // single finger lift would try to build and pay twice.
  if (_inputSubscription.active()) return;
  _inputSubscription =
      korva::KorvaFW::CallbackSystem()->Listen(korva::CallbackKeys::OnInputStop, this, &Survivor::OnInputStop);
}

void Survivor::Deactivate() {
  // A building still rising must not give the legs back after the match.
  if (BuildLock* lock = gameObject().GetComponent<BuildLock>()) lock->Cancel();
  if (MoveAlongInput* move = Move.Get()) move->SetEnabled(false);
  if (stonewall::BuildingSpawner* spawner = BuildingSpawner.Get()) spawner->SetEnabled(false);
  if (AnimatorController* animator = _animatorController.Get()) {
    // Stick following goes off before the speed is zeroed, so the joystick does not overwrite the
    // zero.
    animator->SpeedAlongInput = false;
    animator->SetSpeed(0.0f);
  }
  _inputSubscription.Cancel();
}

void Survivor::OnDestroy() {
  // Both subscriptions call back into this object, so neither may outlast it.
  _inputSubscription.Cancel();
  _deathSubscription.Cancel();
}

void Survivor::OnInputStop(const korva::EventParams*) {
  stonewall::BuildingSpawner* spawner = BuildingSpawner.Get();
  // The reward depends on the spawner's answer: a refused building leaves the count and the wallet
  // unchanged and plays no feedback.
  if (!spawner || !spawner->TrySpawnBuilding()) return;
  ++_buildingsRaised;
  _wallet->AddMoney(BuildingReward);
  const engine::Transform* point = spawner->PlacePoint();
  // The popup rises from the place point, or from the spawner itself when there is none. With a
  // base at height 0.5 and a RewardPopupHeight of 2, it would appear at 2.5.
  const glm::vec3 base = point ? point->position() : spawner->transform().position();
  _fxFactory->CreateMoneyEarnedFX(base + glm::vec3(0.0f, RewardPopupHeight, 0.0f), BuildingReward);
  if (ScalePunch* squash = _squash.Get()) squash->Play();
  engine::Haptics::MediumImpulse();
}

void Survivor::OnDead() {
  // Only hides the canvas; ending the match is left to the death observer.
  if (engine::GameObject* canvas = _playerCanvas.Get()) canvas->SetActive(false);
}

void Survivor::Win() {
  RotateToCamera();
  if (AnimatorController* animator = _animatorController.Get()) animator->Win();
}

void Survivor::RotateToCamera() { TurnToCamera(transform(), _camera.Get()); }

}  // namespace stonewall
