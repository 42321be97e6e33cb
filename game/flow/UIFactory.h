/*
 * Declares the factory for the game's screens, which holds the services they need so that callers
 * need not know them. A caller asks for a screen and gets a finished one; only the gameplay and
 * player info screens can be fetched again afterwards through a getter. The factory owns neither
 * the services nor the screens.
 */
#pragma once
#include "game/data/CharacterType.h"
#include "game/flow/IService.h"
#include "platform/core/Ref.h"

namespace stonewall {

class ResourceProvider;
class GameStateMachine;
class Wallet;
class LevelInfoProvider;
class SkinDataProvider;
class SavedDataProvider;
class AudioDataProvider;
class StartScreen;
class GameplayScreen;
class WinScreen;
class GameOverScreen;
class PlayerInfoScreen;
class ShopScreen;
class SkinResolver;

// Creates the screens and the shop's character preview.
class UIFactory : public IService {
 public:
  // Resource store paths, one for each Create method. A prefab must exist under each, as the copy
  // is dereferenced without a check.
  static constexpr const char* _startScreenPath = "Prefabs/UI/Screens/StartScreen";
  static constexpr const char* _gameplayScreenPath = "Prefabs/UI/Screens/GameplayScreen";
  static constexpr const char* _winScreenPath = "Prefabs/UI/Screens/WinScreen";
  static constexpr const char* _gameOverScreenPath = "Prefabs/UI/Screens/GameOverScreen";
  static constexpr const char* _playerInfoScreenPath = "Prefabs/UI/Screens/PlayerInfoScreen";
  static constexpr const char* _shopScreenPath = "Prefabs/UI/Screens/ShopScreen";
  static constexpr const char* _shopSkinResolverPath = "Prefabs/UI/ShopSkinResolver";

  // Only addresses are stored and nothing is called, so the state machine may still be under
  // construction here. Everything passed in must outlive the factory.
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

  // Where the shop's character preview stands, far from any level content.
  static constexpr float kShopPreviewX = 500.0f;

  StartScreen& CreateStartScreen();
  // The namespace is needed because the getter below has the same name as the type and hides it
  // within the class.
  stonewall::GameplayScreen& CreateGameplayScreen(CharacterType characterType);
  WinScreen& CreateWinScreen();
  GameOverScreen& CreateGameOverScreen();
  // Replaces the one created before, if it still exists.
  PlayerInfoScreen& CreatePlayerInfoScreen();
  // Takes the preview made by CreateShopSkinResolver, so that call comes first.
  ShopScreen& CreateShopScreen(SkinResolver& shopSkinResolver);
  SkinResolver& CreateShopSkinResolver();

  // The most recently created screens of their kind; null once their scene is gone.
  PlayerInfoScreen* PLayerInfoScreen() const { return _playerInfoScreen.Get(); }
  // Unlike the player info screen, an earlier gameplay screen is not destroyed when a new one is
  // made; the reference just moves to the new one.
  stonewall::GameplayScreen* GameplayScreen() const { return _gameplayScreen.Get(); }

 private:
  ResourceProvider* _resourceProvider;
  GameStateMachine* _stateMachine;
  Wallet* _wallet;
  LevelInfoProvider* _levelInfoProvider;
  SkinDataProvider* _skinDataProvider;
  SavedDataProvider* _savedDataProvider;
  AudioDataProvider* _audioDataProvider;
  // Held as Ref, not as plain pointers, because a screen can vanish with its scene while the
  // factory lives on.
  engine::Ref<PlayerInfoScreen> _playerInfoScreen;
  engine::Ref<stonewall::GameplayScreen> _gameplayScreen;
};

}  // namespace stonewall
