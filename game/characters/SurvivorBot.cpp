/*
 * Sets up and runs a computer-driven survivor by passing calls on to the components it references.
 * Initialize must come first: it picks the skin, takes the animator from it and hands that
 * animator to the damage receiver and the wanderer. Activate and Deactivate then switch building,
 * wandering and moving together. When the damage receiver reports the death, the handler here
 * takes down the bot's member badge.
 */
#include "game/characters/SurvivorBot.h"

#include "game/building/BuildLock.h"
#include "game/building/BuildingSpawner.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/BotRandomPoint.h"
#include "game/characters/BotRandomSpawnBuilding.h"
#include "game/characters/BotWin.h"
#include "game/characters/MoveAlongAgent.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/match/MPMember.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(SurvivorBot)

void SurvivorBot::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_randomSpawnBuilding", _randomSpawnBuilding);
  visitor.Field("_survivorDamageReceiver", _survivorDamageReceiver);
  visitor.Field("_buildingSpawner", _buildingSpawner);
  visitor.Field("_move", _move);
  visitor.Field("_botRandomPoint", _botRandomPoint);
  visitor.Field("_skinResolver", _skinResolver);
  visitor.Field("_mpMember", _mpMember);
  visitor.Field("_randomPoint", _randomPoint);
}

void SurvivorBot::Initialize(GameFactory& gameFactory, Wallet& wallet, SkinDataProvider& skinDataProvider,
                             FXFactory& fxFactory, UIFactory& uiFactory, const MPDataProvider& mpDataProvider,
                             AudioDataProvider& audioDataProvider) {
  _camera.Reset(engine::Camera::main());
  // Dereferenced without a null test, unlike the components below, so the resolver reference must
  // be set before this call.
  SkinResolver& resolver = *_skinResolver;
  resolver.Initialize(skinDataProvider);
  resolver.SetRandomSkin(CharacterType::Survivor);
  // With no current skin the animator stays unset; the damage receiver accepts a null one, and the
  // uses below test for it.
  if (Skin* skin = resolver.CurrentSkin()) _animatorController = skin->AnimatorController;
  AnimatorController* animator = _animatorController.Get();
  if (SurvivorDamageReceiver* receiver = _survivorDamageReceiver.Get()) {
    receiver->Initialize(wallet, animator, fxFactory, uiFactory, audioDataProvider);
  }
  // The wanderer takes the animator by reference, so it is initialised only when a skin supplied
  // one.
  if (BotRandomPoint* wander = _botRandomPoint.Get(); wander && animator) wander->Initialize(*animator);
  if (BuildingSpawner* spawner = _buildingSpawner.Get()) spawner->Initialize(gameFactory, audioDataProvider);
  if (stonewall::MPMember* member = _mpMember.Get()) member->Initialize(mpDataProvider);
  // The flag keeps a repeated Initialize from adding the handler twice, which would run OnDead
  // twice for one death.
  if (SurvivorDamageReceiver* receiver = _survivorDamageReceiver.Get(); receiver && !_subscribed) {
    receiver->OnDead.Subscribe(this, &SurvivorBot::OnDead);
    _subscribed = true;
  }
}

void SurvivorBot::OnDestroy() {
  // The receiver holds a handler bound to this object, so it is removed before the bot goes away;
  // a receiver that is already gone needs nothing.
  if (SurvivorDamageReceiver* receiver = _survivorDamageReceiver.Get(); receiver && _subscribed) {
    receiver->OnDead.Unsubscribe(this, &SurvivorBot::OnDead);
  }
  _subscribed = false;
}

void SurvivorBot::OnDead() {
  if (stonewall::MPMember* member = _mpMember.Get()) member->Disable();
}

void SurvivorBot::Activate() {
  if (BotRandomSpawnBuilding* building = _randomSpawnBuilding.Get()) building->SetEnabled(true);
  // Switching goes through _randomPoint while Initialize uses _botRandomPoint, so both fields have
  // to be filled.
  if (BotRandomPoint* wander = _randomPoint.Get()) wander->SetEnabled(true);
  if (MoveAlongAgent* move = _move.Get()) move->SetEnabled(true);
}

void SurvivorBot::Deactivate() {
  // A building still rising must not give the legs back after the match.
  if (BuildLock* lock = gameObject().GetComponent<BuildLock>()) lock->Cancel();
  if (BotRandomSpawnBuilding* building = _randomSpawnBuilding.Get()) building->SetEnabled(false);
  if (BotRandomPoint* wander = _randomPoint.Get()) wander->SetEnabled(false);
  if (MoveAlongAgent* move = _move.Get()) move->SetEnabled(false);
  if (AnimatorController* animator = _animatorController.Get()) animator->SetSpeed(0.0f);
}

void SurvivorBot::Win() {
  TurnToCamera(transform(), _camera.Get());
  if (AnimatorController* animator = _animatorController.Get()) animator->Win();
}

}  // namespace stonewall
