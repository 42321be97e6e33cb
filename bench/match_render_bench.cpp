// Frame time of a level-10 match in a window under Mesa, on two processors: the
// real game played through its own states (the player a killer that stands
// still while every bot hunts, runs and builds), drawn by the real renderer
// offscreen at 540x960 straight into the window, as the game draws. Reports the
// frame_stats of `stonewall --log-events` (present to present, nothing paced)
// over up to 600 frames of 1/60 s once the killers are free, and what a frame drew
// (shapes drawn one by one and within the arena's merged meshes).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "FrameBenchSupport.h"
#include "game/support/GameHarness.h"
#include "game/support/IdleKillerMatch.h"
#include "platform/app/WindowSettings.h"
#include "platform/core/Log.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {

constexpr int kFrames = 600;
constexpr int kLevel = 10;

void Level10MatchFrames(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetQuiet(true);
  for (auto _ : state) {
    stonewall::testing::GameHarness game;
    engine::Renderer& renderer = game.engine().Module<engine::Renderer>();
    engine::WindowSettings settings;
    settings.vsync = false;
    settings.highDpi = false;
    if (!renderer.CreateWindow(settings)) {
      state.SkipWithError("no GL window can be made here");
      break;
    }
    renderer.settings().drawIntoWindow = true;
    const stonewall::Level* level = stonewall::testing::StartIdleKillerMatch(game, kLevel);
    if (!level) {
      state.SkipWithError("the match never started");
      break;
    }
    renderer.frameTimes() = engine::FrameTimes{};
    double drawCalls = 0.0, opaque = 0.0, merged = 0.0, uiTriangles = 0.0;
    int frames = 0;
    for (; frames < kFrames && stonewall::testing::MatchGoesOn(game); ++frames) {
      game.Frames(1);
      const engine::RenderStats& stats = renderer.lastFrameStats();
      drawCalls += stats.drawCalls;
      opaque += stats.opaque;
      merged += stats.merged;
      uiTriangles += stats.uiTriangles;
    }
    renderer.FinishGpuWork();
    const engine::FrameTimeSummary summary = renderer.frameTimes().Summary();
    state.SetIterationTime(summary.medianMs * summary.frames / 1000.0);
    stonewall::bench::ReportFrameStats(state, "match_level_10", summary);
    if (frames > 0) {
      state.counters["draw_calls"] = drawCalls / frames;
      state.counters["shapes"] = opaque / frames;
      state.counters["merged_shapes"] = merged / frames;
      state.counters["ui_triangles"] = uiTriangles / frames;
    }
  }
  engine::Log::SetQuiet(false);
}

}  // namespace

BENCHMARK(Level10MatchFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return stonewall::bench::RunOnTwoProcessors(argc, argv); }
