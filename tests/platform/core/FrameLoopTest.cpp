/*
 * Checks how a Tick is divided into fixed steps, updates and phase hooks, and what each part sees
 * as the current time. Frame time accumulates and is spent in fixed steps, up to a cap per frame,
 * before the single Update of that frame. Objects created without a scene go to the current
 * engine, which is the one constructed last and still alive, so each test makes its engine first.
 * The last tests cover the modules an engine holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

using coretest::CountOf;
using coretest::HookLog;
using coretest::Recorder;

// The expected steps are total time over the 0.02 s step: 60 frames of 1/60 s make 1 s, thus 50
// steps, and 10 frames of 0.05 s make 0.5 s, thus 25.
struct StepCase {
  float frameTime;
  int frames;
  int fixedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, FixedUpdatesFollowAccumulatedTimeAtMostOnePerFixedStep) {
  const StepCase c = GetParam();
  HookLog log;
  Engine engine;  // 0.02 s fixed step
  Recorder& r = GameObject::Create("O").AddComponent<Recorder>(log, "A");
  float fixedDelta = 0;
  int maxPerFrame = 0, inFrame = 0;
  r.On("FixedUpdate", [&] {
    fixedDelta = Time::deltaTime;
    EXPECT_TRUE(Time::inFixedStep);
    ++inFrame;
  });
  for (int i = 0; i < c.frames; ++i) {
    // Counted afresh for each frame, so maxPerFrame shows whether the steps are spread out or
    // bunched together.
    inFrame = 0;
    engine.Tick(c.frameTime);
    maxPerFrame = std::max(maxPerFrame, inFrame);
  }
  EXPECT_EQ(CountOf(log, "A:FixedUpdate"), c.fixedSteps) << c.frameTime << " x " << c.frames;
  EXPECT_EQ(CountOf(log, "A:Update"), c.frames);
  // A frame may run one step more than fits into it, paid for by time carried over. With 0.05 s
  // two whole steps fit, so three are allowed; with 1/60 s none fits, so one is.
  EXPECT_LE(maxPerFrame, static_cast<int>(c.frameTime / 0.02f) + 1);
  if (c.fixedSteps > 0) {
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStepTest,
                         ::testing::Values(StepCase{1.0f / 60, 60, 50}, StepCase{0.02f, 10, 10},
                                           StepCase{0.05f, 10, 25}, StepCase{0.01f, 10, 5},
                                           StepCase{1.0f / 30, 30, 50}, StepCase{0.1f, 3, 15}));

TEST(FrameLoopTest, FixedStepsPerFrameAreCappedAndTheBacklogDropped) {
  HookLog log;
  // The cap is four steps per frame. The stall of 1 s would otherwise need 50.
  Engine engine(Engine::Settings{0.02f, 4});
  GameObject::Create("O").AddComponent<Recorder>(log, "A");
  engine.Tick(1.0f);  // a long stall
  EXPECT_EQ(CountOf(log, "A:FixedUpdate"), 4);
  log.clear();
  engine.Tick(0.02f);
  // One step belongs to this frame, and one more may come from a remainder; the steps lost to the
  // cap must not return.
  EXPECT_LE(CountOf(log, "A:FixedUpdate"), 2) << "the stall is not caught up later";
  log.clear();
  for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
  // Ten frames are worth ten steps; one either way allows for the remainder and for rounding.
  EXPECT_GE(CountOf(log, "A:FixedUpdate"), 9);
  EXPECT_LE(CountOf(log, "A:FixedUpdate"), 11);
}

TEST(FrameLoopTest, TimeAdvancesByFrameAndDeltaTimeIsTheFrameOutsideFixedSteps) {
  HookLog log;
  Engine engine;
  Recorder& r = GameObject::Create("O").AddComponent<Recorder>(log, "A");
  std::vector<float> updateDeltas, lateTimes;
  r.On("Update", [&] {
    updateDeltas.push_back(Time::deltaTime);
    EXPECT_FALSE(Time::inFixedStep);
  });
  // Times are gathered inside the hook and checked after the ticks. They include the running
  // frame: the second is 0.05 + 0.1 = 0.15.
  r.On("LateUpdate", [&] { lateTimes.push_back(Time::time); });
  engine.Tick(0.05f);
  engine.Tick(0.1f);
  engine.Tick(0.05f);
  EXPECT_EQ(updateDeltas, (std::vector<float>{0.05f, 0.1f, 0.05f}));
  ASSERT_EQ(lateTimes.size(), 3u);
  EXPECT_FLOAT_EQ(lateTimes[0], 0.05f);
  EXPECT_FLOAT_EQ(lateTimes[1], 0.15f);
  EXPECT_FLOAT_EQ(lateTimes[2], 0.2f);
  EXPECT_EQ(Time::frameCount, 3);
  EXPECT_FLOAT_EQ(Time::unscaledTime, 0.2f);
}

TEST(FrameLoopTest, PhaseHooksRunInFrameOrderAndCanBeRemoved) {
  HookLog log;
  Engine engine;
  GameObject::Create("O").AddComponent<Recorder>(log, "A");
  log.clear();
  // Listed in the reverse of frame order, so hooks run in order of registration would fail the
  // check.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::AfterFrame, "after frame"}, {FramePhase::Render, "render"}, {FramePhase::Cameras, "cameras"},
      {FramePhase::AfterUpdate, "after update"}, {FramePhase::PhysicsStep, "physics"}, {FramePhase::Input, "input"}};
  std::vector<int> ids;
  for (const auto& [phase, name] : phases) {
    const std::string label = name;
    // The label is captured by copy because the hook outlives this pass of the loop.
    ids.push_back(engine.AddPhaseHook(phase, [&log, label] { log.push_back(label); }));
  }
  engine.Tick(0.02f);
  EXPECT_EQ(log, (HookLog{"input", "A:Start", "A:FixedUpdate", "physics", "A:Update", "after update", "A:LateUpdate", "cameras",
                          "render", "after frame"}));
  for (int id : ids) engine.RemovePhaseHook(id);
  log.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(log, (HookLog{"A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST(FrameLoopTest, EnginesNestAndTheInnerOneRestoresTheOuter) {
  HookLog log;
  Engine outer;
  EXPECT_EQ(&Engine::Current(), &outer);
  GameObject::Create("Outer").AddComponent<Recorder>(log, "outer");
  {
    Engine inner;
    EXPECT_EQ(&Engine::Current(), &inner);
    // Create names no scene, so the object lands in the inner engine, which is current now.
    GameObject::Create("Inner").AddComponent<Recorder>(log, "inner");
    inner.Tick(0.02f);
  }
  EXPECT_EQ(&Engine::Current(), &outer);
  EXPECT_EQ(CountOf(log, "inner:OnDestroy"), 1) << "the inner engine tears its scenes down";
  // The inner engine's Tick must not reach objects of the outer one, even though both are alive at
  // that moment.
  EXPECT_EQ(CountOf(log, "outer:Update"), 0);
  outer.Tick(0.02f);
  EXPECT_EQ(CountOf(log, "outer:Update"), 1);
}

TEST(FrameLoopTest, ModulesAreCreatedOnceAndFound) {
  struct Counter {
    int value = 0;
  };
  Engine engine;
  // FindModule only looks and gives null before the first use; Module creates the object on demand
  // and returns the same one afterwards, so the value set below is kept.
  EXPECT_EQ(engine.FindModule<Counter>(), nullptr);
  engine.Module<Counter>().value = 3;
  EXPECT_EQ(engine.Module<Counter>().value, 3);
  ASSERT_NE(engine.FindModule<Counter>(), nullptr);
  EXPECT_EQ(engine.FindModule<Counter>()->value, 3);
}

TEST(FrameLoopTest, AModuleSetFromOutsideIsTheOneFoundAndReplacesAnEarlierOne) {
  struct Device {
    int id = 0;
  };
  Engine engine;
  engine.Module<Device>().id = 1;
  auto made = std::make_shared<Device>();
  made->id = 2;
  // From here on both lookups give this very object, and the earlier one with id 1 is no longer
  // found.
  engine.SetModule(made);
  EXPECT_EQ(engine.FindModule<Device>(), made.get());
  EXPECT_EQ(engine.Module<Device>().id, 2);
}

}  // namespace
}  // namespace engine
