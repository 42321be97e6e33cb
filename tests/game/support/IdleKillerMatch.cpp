/*
 * Puts a booted game straight into a match on a chosen level: it writes the saved progress, starts
 * the harness, enters the killer's state and runs frames until the killer bots can attack. The
 * remaining functions tell from the level and the last state entered whether the match is still on
 * and how long it can last.
 */
#include "game/support/IdleKillerMatch.h"

#include <string>

#include "game/characters/BotAttack.h"
#include "game/characters/KillerBot.h"
#include "game/characters/SurvivorBot.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/match/Level.h"
#include "game/support/GameHarness.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall::testing {
namespace {

bool KillerBotsFree(const Level& level) {
  for (KillerBot* bot : level.KillerBots()) {
    if (!bot->Attack() || !bot->Attack()->enabled()) return false;
  }
  return true;
}

}  // namespace

Level* StartIdleKillerMatch(GameHarness& game, int levelNumber) {
  // Written before Start, so the progress is in place when the game boots.
  engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":)" + std::to_string(levelNumber) +
                                                       R"(,"LevelCount":10})");
  game.Start();
  Level* level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
  if (!level) return nullptr;
  game.stateMachine().Enter<InitializePlayerAsKiller>();
  // Matchmaking, then the head start (levels without killer bots only have the latter).
  const int headStartFrames = static_cast<int>((Level::kMatchMakingSeconds + level->StartTimer()) * 60.0f) + 2;
  // A wait of 5 s in all gives 302 frames; the two extra absorb the truncation.
  game.Frames(headStartFrames);
  // At most one more second, stopping at the first frame that finds the killers free.
  for (int frame = 0; frame < 60 && !KillerBotsFree(*level); ++frame) game.Frames(1);
  return MatchGoesOn(game) && KillerBotsFree(*level) ? level : nullptr;
}

bool MatchGoesOn(const GameHarness& game) { return game.statesEntered().back() == "GameLoopState"; }

bool MatchSteady(const GameHarness& game, const Level& level) {
  int alive = 0;
  for (SurvivorBot* bot : level.SurvivorBots()) {
    if (bot->DamageReceiver() && !bot->DamageReceiver()->IsDead()) ++alive;
  }
  return alive >= 2 && MatchGoesOn(game);
}

int FramesBeforeCountdownEnds(const Level& level, int played) {
  // A 30 s timer gives 1740 frames; after 1800 played the result is 0, not negative.
  const int countdownFrames = static_cast<int>((level.SurviveTimer() - 1.0f) * 60.0f);
  return countdownFrames > played ? countdownFrames - played : 0;
}

}  // namespace stonewall::testing
