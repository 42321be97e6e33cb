// Physics: the cost of one Bullet step of an arena like a level's (200 static
// boxes, 20 characters walking by MovePosition with attack-range triggers), and
// of the queries the game makes, on the real Bullet world.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "PeakMemory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace engine;

// A 40 m arena: ground, `boxes` static boxes on a jittered grid, and `walkers`
// dynamic capsules (frozen rotation) each carrying a child trigger sphere.
struct Arena {
  // The scene reference is bound from the engine member, which works because engine is declared,
  // and so constructed, before scene.
  Arena(int boxes, int walkers) : scene(engine.scenes().CreateScene("Arena")) {
    GameObject& ground = GameObject::Create("Ground", &scene);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    unsigned seed = 12345u;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    // The smallest square grid that holds all boxes: 200 gives 15 and 50 gives 8. Zero boxes give
    // 0, but the loop that divides by it then never runs.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
    for (int i = 0; i < boxes; ++i) {
      GameObject& box = GameObject::Create("Box", &scene);
      // The remainder picks the column and the integer quotient the row. With 200 boxes the
      // spacing is 36 / 15 = 2.4 m, so box 17 (column 2, row 1) starts from x = -13.2, z = -15.6
      // before up to a metre of jitter.
      const float x = -18.0f + 36.0f * static_cast<float>(i % side) / static_cast<float>(side) + next();
      const float z = -18.0f + 36.0f * static_cast<float>(i / side) / static_cast<float>(side) + next();
      box.transform().SetPosition({x, 0.5f, z});
      box.AddComponent<BoxCollider>().SetSize({0.6f + next(), 1, 0.6f + next()});
    }
    for (int i = 0; i < walkers; ++i) {
      GameObject& walker = GameObject::Create("Walker", &scene);
      walker.transform().SetPosition({-15.0f + 1.5f * static_cast<float>(i), 0, -15.0f});
      CapsuleCollider& capsule = walker.AddComponent<CapsuleCollider>();
      capsule.SetCenter({0, 1, 0});
      capsule.SetRadius(0.4f);
      Rigidbody& body = walker.AddComponent<Rigidbody>();
      body.SetFreezeRotation(true);
      // Parented to the walker, so the trigger moves with it, 0.8 m ahead of its centre line.
      GameObject& range = GameObject::Create("Range", walker.transform());
      range.transform().SetLocalPosition({0, 1, 0.8f});
      SphereCollider& reach = range.AddComponent<SphereCollider>();
      reach.SetRadius(1.0f);
      reach.SetIsTrigger(true);
      bodies.push_back(&body);
    }
  }

  // Every walker heads along its own circle at 4 m/s.
  void Walk() {
    ++step;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      // The heading turns 0.02 rad per call, which at 0.02 s a step is 1 rad/s; at 4 m/s that
      // makes a circle of 4 m radius, closed after about 314 steps. Adding i gives each walker its
      // own phase.
      const float angle = 0.02f * static_cast<float>(step) + static_cast<float>(i);
      const glm::vec3 v(std::cos(angle), 0, std::sin(angle));
      // The 0.02 here must match the step passed to world.Step, or the speed is no longer 4 m/s.
      bodies[i]->MovePosition(bodies[i]->position() + v * (4.0f * 0.02f));
    }
  }

  Engine engine;
  Scene& scene;
  std::vector<Rigidbody*> bodies;
  long step = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& world = PhysicsWorld::Current();
  // Fifty steps are one simulated second, left out of the timing.
  for (int i = 0; i < 50; ++i) {  // let the walkers settle on the ground
    arena.Walk();
    world.Step(0.02f);
  }
  for (auto _ : state) {
    arena.Walk();
    world.Step(0.02f);
  }
  state.counters["bodies"] = world.bodyCount();
  state.counters["contacts"] = world.contactCount();
}
// The pairs are boxes and walkers; with the walkers fixed at 20, the differences come from the
// static boxes.
BENCHMARK(BM_PhysicsStep)->Args({0, 20})->Args({50, 20})->Args({200, 20})->Unit(benchmark::kMicrosecond);

void BM_SyncTransforms(benchmark::State& state) {
  Arena arena(200, 20);
  // Nothing moves between the calls, so after the first one this times a sync without new
  // positions.
  for (auto _ : state) Physics::SyncTransforms();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  Arena arena(200, 20);
  std::array<Collider*, 3> hits{};
  float x = -15.0f;
  for (auto _ : state) {
    // Sweeps a diagonal line in 0.37 m steps and jumps back to -15 once past 15, so the queries
    // meet both crowded and empty spots instead of repeating one.
    x = x > 15.0f ? -15.0f : x + 0.37f;
    benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc({x, 1, x * 0.5f}, 1.0f, hits.data(), 3));
  }
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

void BM_RaycastDown(benchmark::State& state) {
  Arena arena(200, 20);
  RaycastHit hit;
  float x = -15.0f;
  for (auto _ : state) {
    x = x > 15.0f ? -15.0f : x + 0.37f;
    // Starts at y = 3, above the box tops at y = 1. The ground reaches 20 m each way and lies
    // under the whole sweep, so a ray that misses the boxes still meets it.
    benchmark::DoNotOptimize(Physics::Raycast({x, 3, x * 0.5f}, {0, -1, 0}, hit, 100.0f));
  }
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kMicrosecond);

}  // namespace

STONEWALL_BENCHMARK_MAIN();
