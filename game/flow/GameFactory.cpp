/*
 * Creates the buildings and characters of a match and gives each the services it works with.
 * Buildings are taken from a pool, while players and bots are instances that ResourceProvider
 * makes from a prefab path. Each Create method gets the object, calls its Initialize and returns a
 * reference, so callers receive it ready wired. The services are borrowed, not owned, and must
 * outlive the factory.
 */
#include "game/flow/GameFactory.h"

#include "framework/pool/ObjectPool.h"
#include "game/building/Building.h"
#include "game/characters/Killer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/Survivor.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/ResourceProvider.h"
#include "platform/core/Transform.h"

namespace stonewall {

// The pool is built from the resourceProvider parameter, not from the member, so it does not
// depend on the order in which the members are declared.
GameFactory::GameFactory(GameStateMachine& stateMachine, ResourceProvider& resourceProvider, FXFactory& fxFactory,
                         UIFactory& uiFactory, SavedDataProvider& savedDataProvider, Wallet& wallet,
                         LevelInfoProvider& levelInfoProvider, SkinDataProvider& skinDataProvider,
                         MPDataProvider& mpDataProvider, AudioDataProvider& audioDataProvider)
    : _stateMachine(&stateMachine),
      _resourceProvider(&resourceProvider),
      _fxFactory(&fxFactory),
      _uiFactory(&uiFactory),
      _savedDataProvider(&savedDataProvider),
      _wallet(&wallet),
      _levelInfoProvider(&levelInfoProvider),
      _skinDataProvider(&skinDataProvider),
      _buildingPool(
          std::make_unique<korva::ObjectPool>(resourceProvider.GetResourcePrefab<Building>(_buildingPrefabPath))),
      _mpDataProvider(&mpDataProvider),
      _audioDataProvider(&audioDataProvider) {}

GameFactory::~GameFactory() = default;

Building& GameFactory::CreateBuilding(const glm::vec3& position) {
  Building& building = *_buildingPool->GetObject<Building>();
  // Runs on each building taken, not just on new copies, so a reused one is set up again before it
  // is placed.
  building.Initialize(*_wallet, *_fxFactory, *_audioDataProvider);
  building.transform().SetPosition(position);
  return building;
}

Survivor& GameFactory::CreateSurvivorPlayer(const glm::vec3& position) {
  Survivor& survivor = *_resourceProvider->GetResourceInstance<Survivor>(_playerSurvivorPath, position);
  // Both kinds of survivor receive this factory, the wallet and the UI factory, which killers do
  // not. Only the player's survivor also gets the level info.
  survivor.Initialize(*_levelInfoProvider, *this, *_wallet, *_skinDataProvider, *_fxFactory, *_uiFactory,
                      *_audioDataProvider);
  return survivor;
}

// The shaker is a plain pointer passed on as it is, so a null one reaches Killer::Initialize.
Killer& GameFactory::CreateKillerPlayer(const glm::vec3& position, CameraShaker* cameraShaker) {
  Killer& killer = *_resourceProvider->GetResourceInstance<Killer>(_playerKillerPath, position);
  killer.Initialize(cameraShaker, *_fxFactory, *_skinDataProvider, *_audioDataProvider);
  return killer;
}

KillerBot& GameFactory::CreateKillerBot(const glm::vec3& position) {
  KillerBot& bot = *_resourceProvider->GetResourceInstance<KillerBot>(_botKillerPath, position);
  // A bot takes no camera shaker; it gets the MPDataProvider instead, as the survivor bot does.
  bot.Initialize(*_fxFactory, *_skinDataProvider, *_mpDataProvider, *_audioDataProvider);
  return bot;
}

SurvivorBot& GameFactory::CreateSurvivorBot(const glm::vec3& position) {
  SurvivorBot& bot = *_resourceProvider->GetResourceInstance<SurvivorBot>(_botSurvivorPath, position);
  bot.Initialize(*this, *_wallet, *_skinDataProvider, *_fxFactory, *_uiFactory, *_mpDataProvider,
                 *_audioDataProvider);
  return bot;
}

// Only buildings are pooled here; the effect pools are reset through FXFactory. The old copies are
// dropped before new ones are made, so the fresh ones stay in the pool.
void GameFactory::ResetPools() {
  _buildingPool->ResetPool();
  _buildingPool->Fill();
}

// Call it after ResetPools in a new level, or the copies made here would be forgotten by the
// reset.
void GameFactory::FillPoolsForMatch() { _buildingPool->FillForMatch(); }

}  // namespace stonewall
