#include "BuildPaths.h"
#include "FrameBenchSupport.h"

// Frame time of the showroom under Mesa: the real stage that `stonewall
// --showroom` opens (six animated skins with their badges, the countdown, the
// blood, debris, smoke and money effects going off again and again), loaded
// from the content as the game loads it and drawn by the real renderer
// offscreen at 540x960 straight into the window, as the game draws, for 600
// frames of 1/60 s on two processors. Reports the frame_stats of `stonewall
// --log-events` (frames from present to present, nothing paced: median, p90,
// p99, processor time of all threads per frame), the fastest and slowest frame,
// the main thread's processor time per frame and what a frame drew.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "framework/access/KorvaFW.h"
#include "platform/app/WindowSettings.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsContent.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {

constexpr int kFrames = 600;
constexpr int kWarmUp = 20;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

double CpuMs(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Run {
  bool drawn = false;  // false when no GL window can be made
  engine::FrameTimeSummary frames;
  std::vector<double> ms;  // frame times, fastest first
  // The main thread's processor time per frame (the software GL draws on threads of its own).
  double mainThreadCpuMs = 0.0;
  // What an average frame drew.
  double drawCalls = 0.0, particles = 0.0, uiTriangles = 0.0;
};

Run RunShowroom() {
  Run run;
  std::vector<double>& ms = run.ms;
  {
    engine::Engine engine;
    engine::ResourceStore& store = engine.Module<engine::ResourceStore>();
    store.SetRoot(STONEWALL_CONTENT_DIR);
    engine::LoadPhysicsSettings(store);
    engine.scenes().SetBuildScenes({"Showroom"});
    engine.scenes().SetSceneBuilder([&store](engine::Scene& scene) { store.BuildScene(scene); });
    engine::Screen::width = kWidth;
    engine::Screen::height = kHeight;

    engine::Renderer& renderer = engine.Module<engine::Renderer>();
    engine::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    if (!renderer.CreateWindow(settings)) return run;
    renderer.settings().drawIntoWindow = true;
    run.drawn = true;
    engine.scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
    engine.scenes().CompletePending();

    for (int i = 0; i < kWarmUp; ++i) engine.Tick(kFrameTime);
    renderer.frameTimes() = engine::FrameTimes{};
    const double threadBefore = CpuMs(RUSAGE_THREAD);
    for (int i = 0; i < kFrames; ++i) {
      engine.Tick(kFrameTime);
      const engine::RenderStats& stats = renderer.lastFrameStats();
      run.drawCalls += stats.drawCalls / static_cast<double>(kFrames);
      run.particles += stats.particles / static_cast<double>(kFrames);
      run.uiTriangles += stats.uiTriangles / static_cast<double>(kFrames);
    }
    renderer.FinishGpuWork();
    run.mainThreadCpuMs = (CpuMs(RUSAGE_THREAD) - threadBefore) / kFrames;
    run.frames = renderer.frameTimes().Summary();
    ms = renderer.frameTimes().frameMs();
  }
  // The framework outlives the engine that brought it up; the next run starts afresh.
  korva::KorvaFW::Reset();
  std::sort(ms.begin(), ms.end());
  return run;
}

void ShowroomFrames(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetQuiet(true);
  for (auto _ : state) {
    const Run run = RunShowroom();
    if (!run.drawn || run.ms.empty()) {
      state.SkipWithError("no GL window can be made here");
      break;
    }
    state.SetIterationTime(run.frames.medianMs * run.frames.frames / 1000.0);
    stonewall::bench::ReportFrameStats(state, "showroom", run.frames);
    state.counters["min_ms"] = run.ms.front();
    state.counters["max_ms"] = run.ms.back();
    state.counters["main_cpu_ms"] = run.mainThreadCpuMs;
    state.counters["draw_calls"] = run.drawCalls;
    state.counters["particles"] = run.particles;
    state.counters["ui_triangles"] = run.uiTriangles;
  }
}

}  // namespace

BENCHMARK(ShowroomFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
int main(int argc, char** argv) { return stonewall::bench::RunOnTwoProcessors(argc, argv); }
