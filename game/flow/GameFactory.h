#pragma once
#include "game/flow/IService.h"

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

// Creates the characters (the player and the bots) and the pooled buildings.
class GameFactory : public IService {
 public:
  static constexpr const char* _buildingPrefabPath = "Prefabs/Buildings/Building";
  static constexpr const char* _playerSurvivorPath = "Prefabs/Player/PlayerSurvivor";
  static constexpr const char* _playerKillerPath = "Prefabs/Player/PlayerKiller";
  static constexpr const char* _botKillerPath = "Prefabs/Bot/BotKiller";
  static constexpr const char* _botSurvivorPath = "Prefabs/Bot/BotSurvivor";

  GameFactory(GameStateMachine& stateMachine, ResourceProvider& resourceProvider, FXFactory& fxFactory,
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
        _mpDataProvider(&mpDataProvider),
        _audioDataProvider(&audioDataProvider) {}

  // Forgets the waiting buildings (they went with the previous level scene).
  void ResetPools() {}

 private:
  GameStateMachine* _stateMachine;
  ResourceProvider* _resourceProvider;
  FXFactory* _fxFactory;
  UIFactory* _uiFactory;
  SavedDataProvider* _savedDataProvider;
  Wallet* _wallet;
  LevelInfoProvider* _levelInfoProvider;
  SkinDataProvider* _skinDataProvider;
  MPDataProvider* _mpDataProvider;
  AudioDataProvider* _audioDataProvider;
};

}  // namespace stonewall
