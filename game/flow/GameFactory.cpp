#include "game/flow/GameFactory.h"

#include "framework/pool/ObjectPool.h"
#include "game/building/Building.h"
#include "game/flow/ResourceProvider.h"
#include "platform/core/Transform.h"

namespace stonewall {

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
  building.Initialize(*_wallet, *_fxFactory, *_audioDataProvider);
  building.transform().SetPosition(position);
  return building;
}

void GameFactory::ResetPools() { _buildingPool->ResetPool(); }

}  // namespace stonewall
