#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "game/flow/IService.h"

namespace korva {
class ObjectPool;
}

namespace stonewall {

class GameStateMachine;
class ResourceProvider;
class FXFactory;
class UIFactory;
class SavedDataProvider;
class Wallet;
class LevelInfoProvider;
class SkinDataProvider;
class MPDataProvider;
class AudioDataProvider;
class Building;
class CameraShaker;
class Killer;
class KillerBot;
class Survivor;
class SurvivorBot;

// Creates the characters (the player and the bots) and the pooled buildings.
class GameFactory : public IService {
 public:
  static constexpr const char* _buildingPrefabPath = "Prefabs/Buildings/Building";
  static constexpr const char* _playerSurvivorPath = "Prefabs/Player/PlayerSurvivor";
  static constexpr const char* _playerKillerPath = "Prefabs/Player/PlayerKiller";
  static constexpr const char* _botKillerPath = "Prefabs/Bot/BotKiller";
  static constexpr const char* _botSurvivorPath = "Prefabs/Bot/BotSurvivor";

  // Keeps its collaborators and makes the building pool (empty; it grows on demand).
  GameFactory(GameStateMachine& stateMachine, ResourceProvider& resourceProvider, FXFactory& fxFactory,
              UIFactory& uiFactory, SavedDataProvider& savedDataProvider, Wallet& wallet,
              LevelInfoProvider& levelInfoProvider, SkinDataProvider& skinDataProvider,
              MPDataProvider& mpDataProvider, AudioDataProvider& audioDataProvider);
  ~GameFactory() override;

  // A building from the pool, started on a new life and then moved to the position
  // (it keeps the template's rotation).
  Building& CreateBuilding(const glm::vec3& position);

  // Characters: a copy of the template at the position (no rotation), then set up
  // with the services it needs.
  Survivor& CreateSurvivorPlayer(const glm::vec3& position);
  Killer& CreateKillerPlayer(const glm::vec3& position, CameraShaker* cameraShaker);
  KillerBot& CreateKillerBot(const glm::vec3& position);
  SurvivorBot& CreateSurvivorBot(const glm::vec3& position);

  // Forgets the waiting buildings (they went with the previous level scene).
  void ResetPools();
  // Makes the buildings a match takes ready (the pool's MatchCount), before it begins.
  void FillPoolsForMatch();

 private:
  [[maybe_unused]] GameStateMachine* _stateMachine;
  ResourceProvider* _resourceProvider;
  FXFactory* _fxFactory;
  UIFactory* _uiFactory;
  [[maybe_unused]] SavedDataProvider* _savedDataProvider;
  Wallet* _wallet;
  LevelInfoProvider* _levelInfoProvider;
  SkinDataProvider* _skinDataProvider;
  std::unique_ptr<korva::ObjectPool> _buildingPool;
  MPDataProvider* _mpDataProvider;
  AudioDataProvider* _audioDataProvider;
};

}  // namespace stonewall
