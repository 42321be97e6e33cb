/*
 * Turns state changes, level loads and frame times into JSON lines on stdout. An enabled log
 * subscribes in its constructor, and the callbacks do the rest. Entering WinState or GameOverState
 * prints the state line first and then a match_end line, whose figures are read from the current
 * level at that moment. A disabled log subscribes to nothing, so only FrameStats, which is called
 * directly, has to test the flag itself.
 */
#include "app/EventLog.h"

#include <cmath>
#include <iostream>

#include "game/characters/Survivor.h"
#include "game/characters/SurvivorBot.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/match/Level.h"
#include "platform/content/JsonLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/FrameTimes.h"

namespace stonewall::app {
namespace {
// std::endl flushes after each object, so a program reading through a pipe sees the event at once.
void PrintLine(const engine::JsonLine& line) { std::cout << line.Dump() << std::endl; }

const char* SideName(CharacterType side) {
  switch (side) {
    case CharacterType::Killer:
      return "Killer";
    case CharacterType::Survivor:
      return "Survivor";
    case CharacterType::None:
      break;
  }
  return "None";
}

struct MatchTally {
  int playerKills = 0;  // survivors the player's killer killed
  int botKills = 0;     // survivors (the player's too) killer bots killed
  int buildings = 0;    // buildings the player's survivor raised
};

// A missing receiver or a living survivor counts for nothing. A death that is not the player's
// doing goes to botKills, whatever caused it.
void CountDeath(const SurvivorDamageReceiver* receiver, MatchTally& tally) {
  if (!receiver || !receiver->IsDead()) return;
  (receiver->KilledByPlayer() ? tally.playerKills : tally.botKills)++;
}

// The player is looked at only when the cast finds a Survivor. If the player is the killer and has
// killed three bots while a fourth lives, the result is playerKills 3, botKills 0 and buildings 0.
MatchTally CountMatch(const Level& level) {
  MatchTally tally;
  for (const SurvivorBot* bot : level.SurvivorBots()) CountDeath(bot ? bot->DamageReceiver() : nullptr, tally);
  if (const auto* survivor = dynamic_cast<const Survivor*>(level.Player())) {
    CountDeath(survivor->SurvivorDamageReceiver.Get(), tally);
    tally.buildings = survivor->BuildingsRaised();
  }
  return tally;
}
}  // namespace

EventLog::EventLog(bool enabled) : enabled_(enabled) {
  if (!enabled_) return;
  // Listening to sceneLoaded goes through Engine::Current(), so an enabled log has to be made
  // after the engine; GameSession keeps that order.
  stateEntered_ = GameStateMachine::OnStateEntered.Listen(this, &EventLog::StateEntered);
  sceneLoaded_ = engine::Engine::Current().scenes().sceneLoaded.Listen(this, &EventLog::SceneLoaded);
}

void EventLog::StateEntered(const std::string& state) {
  PrintLine({{"event", "state"}, {"state", state}, {"frame", engine::Time::frameCount}, {"time", engine::Time::timeAsDouble}});
  if (state == "WinState" || state == "GameOverState") MatchEnded();
}

// Each lookup may come back null. The field then falls back to 0 or "None", so the line carries
// the same keys for every match.
void EventLog::MatchEnded() {
  const Services& services = Services::Container();
  const auto* levels = services.Single<LevelInfoProvider>();
  const Level* level = levels ? levels->CurrentLevel() : nullptr;
  const auto* saved = services.Single<SavedDataProvider>();
  const auto* wallet = services.Single<Wallet>();
  engine::JsonLine line{{"event", "match_end"}};
  line["level"] = saved && saved->PlayerProgress() ? saved->PlayerProgress()->LevelNumber : 0;
  line["side"] = SideName(level ? level->PlayerType() : CharacterType::None);
  line["winner"] = SideName(level ? level->WinnerType() : CharacterType::None);
  line["money_earned"] = wallet ? wallet->MoneyAtCurrentSession() : 0;
  const MatchTally tally = level ? CountMatch(*level) : MatchTally{};
  line["player_kills"] = tally.playerKills;
  line["bot_kills"] = tally.botKills;
  line["buildings"] = tally.buildings;
  PrintLine(line);
}

void EventLog::FrameStats(const engine::FrameTimeSummary& summary) {
  if (!enabled_) return;
  // Rounds to three decimals: 16.66667 becomes 16666.67, then 16667, then 16.667.
  const auto rounded = [](double ms) { return std::round(ms * 1000.0) / 1000.0; };
  PrintLine({{"event", "frame_stats"},
             {"frames", summary.frames},
             {"median_ms", rounded(summary.medianMs)},
             {"p90_ms", rounded(summary.p90Ms)},
             {"p99_ms", rounded(summary.p99Ms)},
             {"cpu_ms", rounded(summary.cpuMs)}});
}

void EventLog::SceneLoaded(engine::Scene& scene) {
  // rfind with position 0 can match only at the start, which makes it a prefix test: "Level 3" is
  // logged, while "Showroom" and "Bonus Level 3" are not.
  if (scene.name().rfind("Level ", 0) != 0) return;
  PrintLine({{"event", "scene_loaded"}, {"scene", scene.name()}, {"frame", engine::Time::frameCount}});
}

}  // namespace stonewall::app
