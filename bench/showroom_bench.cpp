#include "BuildPaths.h"

// Frame time of the showroom under Mesa: the real stage that `stonewall
// --showroom` opens (six animated skins with their badges, the countdown, the
// blood, debris, smoke and money effects going off again and again), loaded
// from the content as the game loads it and drawn by the real renderer
// offscreen at 540x960 for 600 frames of 1/60 s. Counters give the median,
// fastest and slowest whole frame (simulation, layout, drawing, waiting for the
// GL to finish, presenting) in milliseconds, the processor time of an average
// frame (all threads, and the main thread alone) and what it drew.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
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
  std::vector<double> ms;  // frame times, fastest first; empty when no GL window can be made
  // Processor time of an average frame: on a busy machine the frame waits for a
  // processor, which these do not count. The software GL draws on threads of its own.
  double processCpuMs = 0.0, mainThreadCpuMs = 0.0;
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
    engine.scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
    engine.scenes().CompletePending();

    for (int i = 0; i < kWarmUp; ++i) engine.Tick(kFrameTime);
    ms.reserve(kFrames);
    const double processBefore = CpuMs(RUSAGE_SELF), threadBefore = CpuMs(RUSAGE_THREAD);
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine.Tick(kFrameTime);
      renderer.FinishGpuWork();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      const engine::RenderStats& stats = renderer.lastFrameStats();
      run.drawCalls += stats.drawCalls / static_cast<double>(kFrames);
      run.particles += stats.particles / static_cast<double>(kFrames);
      run.uiTriangles += stats.uiTriangles / static_cast<double>(kFrames);
    }
    run.processCpuMs = (CpuMs(RUSAGE_SELF) - processBefore) / kFrames;
    run.mainThreadCpuMs = (CpuMs(RUSAGE_THREAD) - threadBefore) / kFrames;
  }
  // The framework outlives the engine that brought it up; the next run starts afresh.
  korva::KorvaFW::Reset();
  std::sort(ms.begin(), ms.end());
  return run;
}

void ShowroomFrames(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetQuiet(true);
  std::vector<double> medians, fastest, slowest;
  Run last;
  for (auto _ : state) {
    last = RunShowroom();
    const std::vector<double>& ms = last.ms;
    if (ms.empty()) {
      state.SkipWithError("no GL window can be made here");
      break;
    }
    double total = 0.0;
    for (double v : ms) total += v;
    state.SetIterationTime(total / 1000.0);
    medians.push_back(ms[ms.size() / 2]);
    fastest.push_back(ms.front());
    slowest.push_back(ms.back());
  }
  if (medians.empty()) return;
  std::sort(medians.begin(), medians.end());
  state.counters["median_ms"] = medians[medians.size() / 2];
  state.counters["min_ms"] = *std::min_element(fastest.begin(), fastest.end());
  state.counters["max_ms"] = *std::max_element(slowest.begin(), slowest.end());
  state.counters["cpu_ms"] = last.processCpuMs;
  state.counters["main_cpu_ms"] = last.mainThreadCpuMs;
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["particles"] = last.particles;
  state.counters["ui_triangles"] = last.uiTriangles;
}

}  // namespace

BENCHMARK(ShowroomFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
STONEWALL_BENCHMARK_MAIN();
