/*
 * Runs one match as a chain of callbacks. StartLevel creates the screen and starts the matchmaking
 * routine; its completion frees the survivors and starts the head-start timer, whose end starts
 * the survive timer and frees the killers. The match then ends through the player's death, the
 * survive timer or the updater's event. Each ending checks _levelStarted, which EndLevel clears,
 * so only the first takes effect. The player and the bots are plain pointers that are not owned
 * here, so they have to be set before StartLevel and removed before they are destroyed.
 */
#include "game/match/Level.h"

#include <algorithm>

#include "framework/access/KorvaFW.h"
#include "framework/input/JoystickInputManager.h"
#include "game/characters/IPlayer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/ICoroutineRunner.h"
#include "game/flow/UIFactory.h"
#include "game/flow/states/MatchResultState.h"
#include "game/match/CameraSwitcher.h"
#include "game/match/KillerTargetUpdater.h"
#include "game/match/MPMember.h"
#include "game/match/VisualTimer.h"
#include "game/ui/gameplay/GameplayScreen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace stonewall {

namespace {

// The joystick shows only while the player's character takes its steering.
void SetJoystickLive(bool live) {
  // Also reached from the constructor and destructor, so it must cope with the framework or its
  // input manager being absent.
  if (!korva::KorvaFW::Instance()) return;
  if (korva::JoystickInputManager* input = korva::KorvaFW::JoystickInputManager()) input->SetJoystickLive(live);
}

template <typename T>
void RemoveFirst(std::vector<T*>& list, T* item) {
  // Removes by address and keeps the order of the rest; an item that is not in the list is
  // ignored.
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

Level::Level(GameStateMachine& stateMachine, UIFactory& uiFactory, CameraSwitcher* cameraSwitcher,
             KillerTargetUpdater* killerTargetUpdater, ICoroutineRunner& coroutineRunner, float startTimer,
             float surviveTimer)
    : _stateMachine(&stateMachine),
      _uiFactory(&uiFactory),
      _cameraSwitcher(cameraSwitcher),
      _killerTargetUpdater(killerTargetUpdater),
      _coroutineRunner(&coroutineRunner),
      _startTimer(startTimer),
      _surviveTimer(surviveTimer) {
  SetJoystickLive(false);
  if (killerTargetUpdater) {
    // The handler captures this, so it is keyed with this as well, and the destructor uses that
    // key to take it off an updater that is still there.
    killerTargetUpdater->OnSurvivorsAreOver.Subscribe(engine::Handler<>([this] { SurvivorsAreOver(); }, this));
  }
}

Level::~Level() {
  // The scene's objects may outlive the match by a moment while the scene goes.
  // Handlers are matched by the identity they were subscribed with, not by the callable.
  if (KillerTargetUpdater* updater = _killerTargetUpdater.Get()) {
    updater->OnSurvivorsAreOver.Unsubscribe(engine::Handler<>([] {}, this));
  }
  if (GameplayScreen* screen = _gameplayScreen.Get()) {
    if (VisualTimer* timer = screen->StartTimer()) timer->OnTimeOut.Unsubscribe(engine::Handler<>([] {}, this));
    if (VisualTimer* timer = screen->SurviveTimer()) {
      timer->OnTimeOut.Unsubscribe(engine::Handler<>([] {}, &_surviveTimer));
    }
  }
  *_alive = false;
  SetJoystickLive(false);
}

GameplayScreen* Level::Screen() const { return _gameplayScreen.Get(); }

// Has to precede StartLevel: the player's side decides which screen is created, who gets the
// joystick and which result state is entered.
void Level::SetPlayer(IPlayer& player, CharacterType playerType) {
  _player = &player;
  _playerType = playerType;
}

void Level::AddKillerBot(KillerBot& bot) { _killerBots.push_back(&bot); }
void Level::RemoveKillerBot(KillerBot& bot) { RemoveFirst(_killerBots, &bot); }
void Level::AddSurvivorBot(SurvivorBot& bot) { _survivorBots.push_back(&bot); }
void Level::RemoveSurvivorBot(SurvivorBot& bot) { RemoveFirst(_survivorBots, &bot); }

void Level::StartLevel() {
  _levelStarted = true;
  CreateGameplayScreen();
  _coroutineRunner->StartCoroutine(MatchMakingRoutine([this] { OnMatchMakingComplete(); }));
}

void Level::CreateGameplayScreen() { _gameplayScreen.Reset(&_uiFactory->CreateGameplayScreen(_playerType)); }

engine::Routine Level::MatchMakingRoutine(std::function<void()> onComplete) {
  // Runs on the boot object, which outlives the level scene: it stops when the match is gone.
  const std::shared_ptr<bool> alive = _alive;
  float remaining = kMatchMakingSeconds;
  if (GameplayScreen* screen = _gameplayScreen.Get()) screen->ShowMatchMakingScreen();
  for (SurvivorBot* bot : _survivorBots) {
    // The flag is true for bots on the side opposing the player; the killer loop below uses the
    // mirrored test.
    if (MPMember* badge = bot->MPMember()) badge->EnableWithLoading(kMatchMakingSeconds, _playerType == CharacterType::Killer);
  }
  for (KillerBot* bot : _killerBots) {
    if (MPMember* badge = bot->MPMember()) {
      badge->EnableWithLoading(kMatchMakingSeconds, _playerType == CharacterType::Survivor);
    }
  }
  while (remaining > 0.0f) {
    // Time is taken off before the wait, so frames of 0.5 s give four waits for the 2 seconds.
    remaining -= engine::Time::deltaTime;
    co_await engine::NextFrame{};
    // Checked straight after each resume, before any member is touched. The local shared pointer
    // keeps the flag readable after the Level is destroyed, and onComplete captures the Level too,
    // so it must not run then.
    if (!*alive) co_return;
  }
  if (GameplayScreen* screen = _gameplayScreen.Get()) screen->HideMatchMakingScreen();
  if (onComplete) onComplete();
}

void Level::OnMatchMakingComplete() {
  ActivateSurvivors();
  ActivateKillersWithDelay();
  if (_player) {
    if (CameraSwitcher* switcher = _cameraSwitcher.Get()) {
      switcher->SetFollowTarget(_player->GetTransform());
      switcher->SwitchCamera(CameraType::Follow);
    }
  }
  // Raised last, so subscribers find the survivors active, the head-start timer running and the
  // camera already switched.
  OnLevelStart.Invoke();
}

void Level::ActivateSurvivors() {
  for (SurvivorBot* bot : _survivorBots) bot->Activate();
  // Only a survivor player gets control now; a killer player waits for ActivateKillers, after the
  // head start.
  if (_playerType == CharacterType::Survivor && _player) {
    _player->Activate();
    SetJoystickLive(true);
  }
}

void Level::ActivateKillersWithDelay() {
  if (GameplayScreen* screen = _gameplayScreen.Get()) {
    if (VisualTimer* timer = screen->StartTimer()) {
      // This handler is the path by which the killers are released and the survive countdown
      // begins.
      timer->StartTimer(_startTimer, engine::Handler<>([this] { OnStartTimerOut(); }, this));
    }
  }
}

void Level::OnStartTimerOut() {
  if (GameplayScreen* screen = _gameplayScreen.Get()) {
    if (VisualTimer* timer = screen->SurviveTimer()) {
      // Keyed by the address of _surviveTimer instead of this; the destructor must use the same
      // key to unsubscribe it.
      timer->StartTimer(_surviveTimer, engine::Handler<>([this] { SurviveTimeOut(); }, &_surviveTimer));
    }
  }
  ActivateKillers();
}

void Level::ActivateKillers() {
  for (KillerBot* bot : _killerBots) bot->Activate();
  if (_playerType == CharacterType::Killer && _player) {
    _player->Activate();
    SetJoystickLive(true);
  }
}

void Level::PlayerDeath() {
  if (!_levelStarted) return;
  // The winner is set before EndLevel, which compares it with each side to decide who gets Win.
  _winnerType = CharacterType::Killer;
  EndLevel();
  _stateMachine->Enter<GameOverState>();
}

void Level::SurviveTimeOut() {
  if (!_levelStarted) return;
  _winnerType = CharacterType::Survivor;
  EndLevel();
  // Survivors win on time, so the same event is a victory for a survivor player and a defeat for a
  // killer player.
  if (_playerType == CharacterType::Survivor) {
    _stateMachine->Enter<WinState>();
  } else {
    _stateMachine->Enter<GameOverState>();
  }
}

void Level::SurvivorsAreOver() {
  if (!_levelStarted) return;
  _winnerType = CharacterType::Killer;
  EndLevel();
  // A survivor player is a registered survivor: its own death has ended the match first.
  if (_playerType == CharacterType::Killer) _stateMachine->Enter<WinState>();
}

void Level::EndLevel() {
  // Cleared first, so an ending triggered by the calls below returns at its own check.
  _levelStarted = false;
  SetJoystickLive(false);
  if (GameplayScreen* screen = _gameplayScreen.Get()) {
    // Stopped so that the countdown does not go on behind the result.
    if (VisualTimer* timer = screen->SurviveTimer()) timer->StopTimer();
  }
  if (_player) {
    // Lifting the finger on the result screen must not build or strike any more.
    _player->Deactivate();
    if (_playerType == _winnerType) _player->Win();
  }
  DeactivateBots();
}

void Level::DeactivateBots() {
  for (KillerBot* bot : _killerBots) {
    // Both sides are halted whoever won; Win follows Deactivate, and only for the winning side.
    bot->Deactivate();
    if (_winnerType == CharacterType::Killer) bot->Win();
  }
  for (SurvivorBot* bot : _survivorBots) {
    bot->Deactivate();
    if (_winnerType == CharacterType::Survivor) bot->Win();
  }
}

}  // namespace stonewall
