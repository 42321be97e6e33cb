/*
 * Assembles a level: it creates the survivor registry and the Level, has the scene's spawners make
 * their bots, and registers each bot with whatever tracks it. Initialize comes first and fills
 * every spawner with a bot, including the ones meant for the player. InitializePlayer then picks
 * the tagged spawner of the chosen side, takes its bot out of all registrations, and creates the
 * player in its place. The registry and the Level are owned here, while the updater and the
 * indicator service are scene objects that may be missing.
 */
#include "game/match/LevelBootstrap.h"

#include <algorithm>

#include "game/characters/IBot.h"
#include "game/characters/Killer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/Survivor.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/GameFactory.h"
#include "game/match/CameraShaker.h"
#include "game/match/CameraSwitcher.h"
#include "game/match/CharacterSpawner.h"
#include "game/match/IndicatorService.h"
#include "game/match/KillerTargetUpdater.h"
#include "game/match/Level.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(LevelBootstrap)

LevelBootstrap::~LevelBootstrap() = default;

void LevelBootstrap::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_startTimer", _startTimer);
  visitor.Field("_levelTimer", _levelTimer);
  visitor.Field("_killerBotSpeed", _killerBotSpeed);
  visitor.Field("_cameraSwitcher", _cameraSwitcher);
  visitor.Field("_cameraShaker", _cameraShaker);
  visitor.Field("_killerTargetUpdater", _killerTargetUpdater);
  visitor.Field("_indicatorService", _indicatorService);
}

void LevelBootstrap::Initialize(GameStateMachine& stateMachine, GameFactory& gameFactory, UIFactory& uiFactory,
                                ResourceProvider& resourceProvider, ICoroutineRunner& coroutineRunner) {
  _gameFactory = &gameFactory;
  // The registry must exist before the updater is given a reference to it and before the spawners
  // add receivers to it.
  _sdrProvider = std::make_unique<SurvivorDamageReceiverProvider>();
  _resourceProvider = &resourceProvider;
  // The timers are passed by value, so Visit must have filled the fields by now; later changes to
  // them do not reach the Level.
  _level = std::make_unique<stonewall::Level>(stateMachine, uiFactory, _cameraSwitcher.Get(),
                                              _killerTargetUpdater.Get(), coroutineRunner, _startTimer, _levelTimer);
  if (KillerTargetUpdater* updater = _killerTargetUpdater.Get()) updater->Initialize(*_sdrProvider);
  InitializeCharacterSpawners();
}

void LevelBootstrap::InitializeCharacterSpawners() {
  // Cleared first, so that spawners from an earlier call are not kept.
  _characterSpawners.clear();
  gameObject().scene()->FindComponents(_characterSpawners);
  KillerTargetUpdater* updater = _killerTargetUpdater.Get();
  for (CharacterSpawner* spawner : _characterSpawners) {
    spawner->Initialize(*_gameFactory);
    if (spawner->CharacterType == CharacterType::Killer) {
      // The cast is unchecked: it relies on a spawner of type Killer having produced a KillerBot,
      // and on Bot() being non-null after Initialize. The survivor branch relies on the same
      // pairing.
      auto& bot = static_cast<KillerBot&>(*spawner->Bot());
      // The level sets how fast its killer bots run; 0 leaves the template's speed.
      if (_killerBotSpeed > 0.0f) {
        if (auto* agent = bot.gameObject().GetComponent<engine::NavMeshAgent>()) agent->speed = _killerBotSpeed;
      }
      _level->AddKillerBot(bot);
      if (updater) updater->AddKillerBot(bot);
    } else if (spawner->CharacterType == CharacterType::Survivor) {
      auto& bot = static_cast<SurvivorBot&>(*spawner->Bot());
      _level->AddSurvivorBot(bot);
      // Registered receivers are what the killers' target search and the survivor count work from,
      // so a bot without one is left out of both.
      if (SurvivorDamageReceiver* receiver = bot.DamageReceiver()) _sdrProvider->AddSurvivorDamageReceiver(*receiver);
    }
  }
}

CharacterSpawner* LevelBootstrap::GetPlayerSpawner(CharacterType characterType) const {
  for (CharacterSpawner* spawner : _characterSpawners) {
    // Both the side and the tag must match, since each side can have its own tagged spawner; the
    // first match in the list is used.
    if (spawner->CharacterType == characterType && spawner->gameObject().CompareTag(_playerSpawnerTag)) return spawner;
  }
  return nullptr;
}

CharacterSpawner* LevelBootstrap::SwapSpawnerToPlayer(CharacterType characterType) {
  CharacterSpawner* spawner = GetPlayerSpawner(characterType);
  if (!spawner) return nullptr;
  if (spawner->CharacterType == CharacterType::Killer) {
    auto& bot = static_cast<KillerBot&>(*spawner->Bot());
    // The bot is unregistered before DestroyCharacter below, because the Level keeps plain
    // pointers and would otherwise activate or deactivate a destroyed bot.
    _level->RemoveKillerBot(bot);
    if (KillerTargetUpdater* updater = _killerTargetUpdater.Get()) updater->RemoveKillerBot(bot);
  } else {
    auto& bot = static_cast<SurvivorBot&>(*spawner->Bot());
    _level->RemoveSurvivorBot(bot);
    if (SurvivorDamageReceiver* receiver = bot.DamageReceiver()) _sdrProvider->RemoveSurvivorDamageReceiver(*receiver);
  }
  spawner->DestroyCharacter();
  // With its spawner gone from the list, the replaced bot gets no indicator and the spawner cannot
  // be picked again. The search cannot fail, as GetPlayerSpawner took it from this same list. The
  // spawner itself stays usable for its position and rotation.
  _characterSpawners.erase(std::find(_characterSpawners.begin(), _characterSpawners.end(), spawner));
  return spawner;
}

void LevelBootstrap::InitializePlayer(CharacterType characterType) {
  CharacterSpawner* spawner = SwapSpawnerToPlayer(characterType);
  if (!spawner) {
    // An authoring fault the level tests rule out for the shipped levels.
    engine::Log::Error("level has no \"PlayerSpawner\" for the player's side");
    return;
  }
  const glm::vec3 position = spawner->transform().position();
  IPlayer* player = nullptr;
  if (characterType == CharacterType::Killer) {
    // A killer player is added neither to the registry nor to the updater. With no player target
    // and no follower set, all the killer bots simply hunt the nearest survivor.
    player = &_gameFactory->CreateKillerPlayer(position, _cameraShaker.Get());
  } else {
    Survivor& survivor = _gameFactory->CreateSurvivorPlayer(position);
    player = &survivor;
    SurvivorDamageReceiver* receiver = survivor.SurvivorDamageReceiver.Get();
    _sdrProvider->SetPlayerTarget(receiver);
    // The player is registered like the survivor bots, so killers other than the follower can also
    // choose it and it counts among those left.
    if (receiver) _sdrProvider->AddSurvivorDamageReceiver(*receiver);
    if (KillerTargetUpdater* updater = _killerTargetUpdater.Get()) {
      updater->SetPlayerIsTarget(&survivor.transform());
      // The tagged killer spawner, which would be swapped out for a killer player, still has its
      // bot when the player is a survivor. That bot becomes the follower; without such a spawner
      // there is none.
      CharacterSpawner* followerSpawner = GetPlayerSpawner(CharacterType::Killer);
      updater->SetPlayerFollower(followerSpawner ? static_cast<KillerBot*>(followerSpawner->Bot()) : nullptr);
    }
  }
  // Runs after the swap, so the list holds only spawners that still have their bots.
  InitializeBotIndicators(characterType);
  // The factory takes just a position, so the spawner's facing is applied separately.
  player->GetTransform().SetRotation(spawner->transform().rotation());
  _level->SetPlayer(*player, characterType);
}

void LevelBootstrap::InitializeBotIndicators(CharacterType playerType) {
  std::vector<IBot*> bots;
  for (CharacterSpawner* spawner : _characterSpawners) {
    // Only the other side gets indicators: a killer player sees survivor bots marked, a survivor
    // player the killers, the follower included.
    const bool opponent = (playerType == CharacterType::Killer && spawner->CharacterType == CharacterType::Survivor) ||
                          (playerType == CharacterType::Survivor && spawner->CharacterType == CharacterType::Killer);
    if (opponent && spawner->Bot()) bots.push_back(spawner->Bot());
  }
  if (IndicatorService* service = _indicatorService.Get()) service->Initialize(*_resourceProvider, bots);
}

}  // namespace stonewall
