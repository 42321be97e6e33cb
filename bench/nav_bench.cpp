// Navigation: mesh builds of cluttered arenas, path queries, obstacle carving
// and agent steps, on the real Recast/Detour code.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "PeakMemory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"

namespace {

using engine::NavBuildInput;
using engine::NavSurface;

// The identity matrix leaves center and size in world coordinates, with size the full extent, not
// half.
void Box(NavBuildInput& input, glm::vec3 center, glm::vec3 size, NavSurface surface) {
  input.AddBox(glm::mat4(1.0f), center, size, surface);
}

// A square arena of the given side: floor, a fence around it, and clutter on a
// jittered grid every 4 m (pillars, short walls, low steps, crates on crates).
NavBuildInput Arena(float side) {
  NavBuildInput input;
  const float half = side * 0.5f;
  // One metre thick and centred at -0.5, so the walkable top lies at y = 0, the height the clutter
  // and the path queries count from.
  Box(input, {0.0f, -0.5f, 0.0f}, {side, 1.0f, side}, NavSurface::Walkable);
  for (int s = -1; s <= 1; s += 2) {
    // The inset of 0.25 is half the fence's thickness, which puts its outer face on the arena's
    // edge: for a side of 40 the fence is centred at 19.75 and spans 19.5 to 20.
    Box(input, {0.0f, 1.0f, s * (half - 0.25f)}, {side, 2.0f, 0.5f}, NavSurface::Obstacle);
    Box(input, {s * (half - 0.25f), 1.0f, 0.0f}, {0.5f, 2.0f, side}, NavSurface::Obstacle);
  }
  unsigned seed = 12345u;
  // A fixed seed and wrapping unsigned arithmetic repeat the same sequence in every call, so
  // timings of different runs compare the same arena. Sixteen bits of the state are scaled to
  // 0..1, both ends included.
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
  };
  int kind = 0;
  // A side of 40 gives nine positions per axis, -17 to 15, so 81 pieces; a side of 20 gives four,
  // -7 to 5, so 16. The jitter moves each by up to half a metre either way.
  for (float x = -half + 3.0f; x < half - 2.0f; x += 4.0f) {
    for (float z = -half + 3.0f; z < half - 2.0f; z += 4.0f) {
      const glm::vec3 at(x + next() - 0.5f, 0.0f, z + next() - 0.5f);
      // The kinds take turns along z first. With four positions per column (side 20) every column
      // repeats the same order; with nine (side 40) the order shifts by one from column to column.
      switch (kind++ % 4) {
        case 0: Box(input, at + glm::vec3(0, 1.5f, 0), {0.8f, 3.0f, 0.8f}, NavSurface::Obstacle); break;
        case 1: Box(input, at + glm::vec3(0, 1.0f, 0), {2.5f, 2.0f, 0.4f}, NavSurface::Obstacle); break;
        case 2: Box(input, at + glm::vec3(0, 0.15f, 0), {1.5f, 0.3f, 1.5f}, NavSurface::Walkable); break;
        default:
          Box(input, at + glm::vec3(0, 0.5f, 0), {1.0f, 1.0f, 1.0f}, NavSurface::Obstacle);
          // The upper crate spans y = 1 to 2, resting on the lower one and set 0.2 m off its
          // centre.
          Box(input, at + glm::vec3(0.2f, 1.5f, 0), {0.8f, 1.0f, 0.8f}, NavSurface::Obstacle);
          break;
      }
    }
  }
  // Has to follow the last box, as the bounds are taken from the geometry added so far.
  input.FitBoundsToGeometry();
  return input;
}

void BM_BuildArena(benchmark::State& state) {
  engine::Engine engine;
  engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
  // Made outside the timed loop, so only the mesh build is measured.
  const NavBuildInput input = Arena(static_cast<float>(state.range(0)));
  double worst = 0.0;
  for (auto _ : state) {
    if (!world.Build(input)) state.SkipWithError("build failed");
    worst = std::max(worst, world.lastBuildMilliseconds());
  }
  state.counters["triangles"] = static_cast<double>(input.triangleCount());
  state.counters["tiles"] = world.tileCount();
  state.counters["polygons"] = world.polygonCount();
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_BuildArena)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// Plans between opposite corners of the 40 m arena, inside the fence, reusing one path object. The
// status is checked after the loop, so the check adds nothing to the timing.
void BM_FindPath(benchmark::State& state) {
  engine::Engine engine;
  engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
  world.Build(Arena(40.0f));
  engine::NavMeshPath path;
  for (auto _ : state) {
    engine::NavMesh::CalculatePath({-17.0f, 0.0f, -17.5f}, {17.5f, 0.0f, 17.0f}, engine::NavMesh::AllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  if (path.status != engine::NavMeshPathStatus::PathComplete) state.SkipWithError("no complete path");
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

// A building put down and taken away again, each applied at once.
void BM_CarveObstacle(benchmark::State& state) {
  engine::Engine engine;
  engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
  world.Build(Arena(40.0f));
  for (auto _ : state) {
    // Each pass removes the obstacle it added, so obstacles don't pile up and every pass starts
    // with the same set.
    const int handle = world.AddObstacle({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.3f);
    world.ApplyObstacleChanges();
    world.RemoveObstacle(handle);
    world.ApplyObstacleChanges();
  }
}
BENCHMARK(BM_CarveObstacle)->Unit(benchmark::kMicrosecond);

// One frame of N agents roaming the 40 m arena; a quarter of them (the chasers)
// plan a new path every frame, as a chase does.
void BM_AgentFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Bench");
  engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
  world.Build(Arena(40.0f));
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<glm::vec3> goals;
  unsigned seed = 777u;
  // Draws x and z in separate statements, which fixes their order, and maps 0..1 onto -17..17,
  // inside the fence: a draw of 0.75 becomes 8.5.
  const auto spot = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    const float x = static_cast<float>((seed >> 8) & 0xffff) / 65535.0f * 34.0f - 17.0f;
    seed = seed * 1664525u + 1013904223u;
    const float z = static_cast<float>((seed >> 8) & 0xffff) / 65535.0f * 34.0f - 17.0f;
    return glm::vec3(x, 0.0f, z);
  };
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Agent", &scene);
    object.transform().SetPosition(spot());
    agents.push_back(&object.AddComponent<engine::NavMeshAgent>());
    // Goals run parallel to agents: index i is the same agent in both.
    goals.push_back(spot());
    agents.back()->SetDestination(goals.back());
  }
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      engine::NavMeshAgent& agent = *agents[static_cast<std::size_t>(i)];
      if (i % 4 == 0) {
        // A chaser heads for where the next agent is now. With 20 agents, 0, 4, 8, 12 and 16 chase
        // 1, 5, 9, 13 and 17, which all roam. The modulo keeps the index in range for other
        // counts: with 5, agent 4 would chase agent 0.
        agent.SetDestination(agents[static_cast<std::size_t>((i + 1) % count)]->transform().position());
      } else if (agent.remainingDistance() < 0.5f) {
        // A roamer gets a new goal once within half a metre of the old one, so it keeps moving
        // however long the benchmark runs.
        goals[static_cast<std::size_t>(i)] = spot();
        agent.SetDestination(goals[static_cast<std::size_t>(i)]);
      }
    }
    // Timed together with the destination changes above, so the figure covers planning as well as
    // movement.
    world.Step(dt);
  }
  state.counters["agents"] = count;
}
BENCHMARK(BM_AgentFrame)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

STONEWALL_BENCHMARK_MAIN();
