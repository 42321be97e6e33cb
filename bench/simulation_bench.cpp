// The match simulation headless: level 10 with every bot set free and nobody at
// the controls, 60 s of game time at 60 frames a second, on the real game (boot,
// services, physics, navigation, combat, buildings). Reports simulated seconds
// per wall second, and the navigation-mesh build of each level scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "PeakMemory.h"
#include "game/characters/KillerBot.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/StartScreenState.h"
#include "game/match/Level.h"
#include "game/support/GameHarness.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using stonewall::testing::GameHarness;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 3600;

// Boots the game at `levelNumber` and returns once its start screen is up.
void BootAtLevel(GameHarness& game, int levelNumber) {
  engine::PlayerPrefs::SetString("PlayerProgress",
                                 R"({"Money":0,"LevelNumber":)" + std::to_string(levelNumber) + R"(,"LevelCount":1})");
  game.Start(0);
  for (int i = 0; i < 10 && game.statesEntered().back() != "StartScreenState"; ++i) game.Frames(1);
}

void BM_Level10AllBots(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    GameHarness game;
    BootAtLevel(game, 10);
    stonewall::Level& level = *stonewall::Services::Container().Single<stonewall::LevelInfoProvider>()->CurrentLevel();
    for (stonewall::SurvivorBot* bot : level.SurvivorBots()) bot->Activate();
    for (stonewall::KillerBot* bot : level.KillerBots()) bot->Activate();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    game.Frames(kFramesPerMinute);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += kFramesPerMinute * kFrameTime;
  }
  state.counters["sim_seconds_per_wall_second"] = simulated / wall;
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_Level10AllBots)->Unit(benchmark::kMillisecond)->Iterations(3);

// The mesh build that happens when each level scene loads.
void BM_LevelNavMeshBuild(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const int levelNumber = static_cast<int>(state.range(0));
  double milliseconds = 0.0;
  int builds = 0;
  for (auto _ : state) {
    GameHarness game;
    BootAtLevel(game, levelNumber);
    milliseconds += engine::NavMeshWorld::Current().lastBuildMilliseconds();
    ++builds;
  }
  state.counters["nav_build_ms"] = milliseconds / builds;
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_LevelNavMeshBuild)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

STONEWALL_BENCHMARK_MAIN();
