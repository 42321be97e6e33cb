/*
 * Makes each screen in the same two steps: copy its prefab through the resource provider, then
 * pass the copy the services it works with. Callers get the screen by reference, already
 * initialised. The gameplay and player info screens are also remembered, so that other code can
 * ask the factory for them later. The shop needs two calls, the character preview first and then
 * the screen that takes it.
 */
#include "game/flow/UIFactory.h"

#include "game/characters/SkinResolver.h"
#include "game/flow/ResourceProvider.h"
#include "game/ui/gameplay/GameplayScreen.h"
#include "game/ui/info/PlayerInfoScreen.h"
#include "game/ui/result/GameOverScreen.h"
#include "game/ui/result/WinScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/start/StartScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace stonewall {

StartScreen& UIFactory::CreateStartScreen() {
  StartScreen& screen = *_resourceProvider->GetResourceInstance<StartScreen>(_startScreenPath);
  screen.Initialize(*_stateMachine, *_savedDataProvider, *_skinDataProvider, *_audioDataProvider);
  return screen;
}

GameplayScreen& UIFactory::CreateGameplayScreen(CharacterType characterType) {
  // The type is written with its namespace because inside the class the plain name means the
  // getter.
  stonewall::GameplayScreen& screen =
      *_resourceProvider->GetResourceInstance<stonewall::GameplayScreen>(_gameplayScreenPath);
  // Recorded before Initialize, so the getter already answers with the new screen while that runs.
  _gameplayScreen.Reset(&screen);
  screen.Initialize(characterType, *_levelInfoProvider);
  return screen;
}

WinScreen& UIFactory::CreateWinScreen() {
  WinScreen& screen = *_resourceProvider->GetResourceInstance<WinScreen>(_winScreenPath);
  screen.Initialize(*_stateMachine, *_wallet, *_audioDataProvider);
  return screen;
}

GameOverScreen& UIFactory::CreateGameOverScreen() {
  GameOverScreen& screen = *_resourceProvider->GetResourceInstance<GameOverScreen>(_gameOverScreenPath);
  screen.Initialize(*_stateMachine, *_wallet, *_audioDataProvider);
  return screen;
}

PlayerInfoScreen& UIFactory::CreatePlayerInfoScreen() {
  // The whole game object goes, not just the screen component. A screen that went with its scene
  // reads as null here and is skipped.
  if (PlayerInfoScreen* previous = _playerInfoScreen.Get()) engine::Destroy(&previous->gameObject());
  PlayerInfoScreen& screen = *_resourceProvider->GetResourceInstance<PlayerInfoScreen>(_playerInfoScreenPath);
  _playerInfoScreen.Reset(&screen);
  screen.Initialize(*_wallet, *_levelInfoProvider);
  return screen;
}

ShopScreen& UIFactory::CreateShopScreen(SkinResolver& shopSkinResolver) {
  ShopScreen& screen = *_resourceProvider->GetResourceInstance<ShopScreen>(_shopScreenPath);
  screen.Initialize(*_stateMachine, *_skinDataProvider, *_wallet, *_savedDataProvider, *_audioDataProvider,
                    shopSkinResolver);
  return screen;
}

SkinResolver& UIFactory::CreateShopSkinResolver() {
  SkinResolver& preview = *_resourceProvider->GetResourceInstance<SkinResolver>(_shopSkinResolverPath);
  preview.Initialize(*_skinDataProvider);
  // The template's own position is overridden with (500, 0, 0); its rotation stays.
  preview.transform().SetPosition(glm::vec3(kShopPreviewX, 0.0f, 0.0f));
  return preview;
}

}  // namespace stonewall
