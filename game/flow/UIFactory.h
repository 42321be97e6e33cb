#pragma once
#include "game/flow/IService.h"

namespace stonewall {

class ResourceProvider;
class GameStateMachine;
class Wallet;
class LevelInfoProvider;
class SkinDataProvider;
class SavedDataProvider;
class AudioDataProvider;

// Creates the screens and the shop's character preview.
class UIFactory : public IService {
 public:
  static constexpr const char* _startScreenPath = "Prefabs/UI/Screens/StartScreen";
  static constexpr const char* _gameplayScreenPath = "Prefabs/UI/Screens/GameplayScreen";
  static constexpr const char* _winScreenPath = "Prefabs/UI/Screens/WinScreen";
  static constexpr const char* _gameOverScreenPath = "Prefabs/UI/Screens/GameOverScreen";
  static constexpr const char* _playerInfoScreenPath = "Prefabs/UI/Screens/PlayerInfoScreen";
  static constexpr const char* _shopScreenPath = "Prefabs/UI/Screens/ShopScreen";
  static constexpr const char* _shopSkinResolverPath = "Prefabs/UI/ShopSkinResolver";

  UIFactory(ResourceProvider& resourceProvider, GameStateMachine& stateMachine, Wallet& wallet,
            LevelInfoProvider& levelInfoProvider, SkinDataProvider& skinDataProvider,
            SavedDataProvider& savedDataProvider, AudioDataProvider& audioDataProvider)
      : _resourceProvider(&resourceProvider),
        _stateMachine(&stateMachine),
        _wallet(&wallet),
        _levelInfoProvider(&levelInfoProvider),
        _skinDataProvider(&skinDataProvider),
        _savedDataProvider(&savedDataProvider),
        _audioDataProvider(&audioDataProvider) {}

 private:
  ResourceProvider* _resourceProvider;
  GameStateMachine* _stateMachine;
  Wallet* _wallet;
  LevelInfoProvider* _levelInfoProvider;
  SkinDataProvider* _skinDataProvider;
  SavedDataProvider* _savedDataProvider;
  AudioDataProvider* _audioDataProvider;
};

}  // namespace stonewall
