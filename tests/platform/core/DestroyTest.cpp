/*
 * Checks when destroyed objects and components really go, which hooks they still get and what
 * happens to work added while they die. Recorders write each hook they receive to the fixture's
 * shared log, and an action set with On runs inside the named hook, which lets a test destroy or
 * add things in the middle of a frame. Frame advances the engine by one fixed step, and Take
 * returns the log and empties it, so tests call it to drop the setup entries before the part they
 * compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
namespace {

using coretest::CoreFixture;
using coretest::CountOf;
using coretest::HookLog;
using coretest::Recorder;

class DestroyTest : public CoreFixture {};

TEST_F(DestroyTest, DestroyTakesEffectAtEndOfFrame) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  GameObject& other = Object("Other");
  Recorder& b = Record(other, "B");
  // This frame gets Start out of the way, and Take drops it together with Awake and OnEnable, so
  // the log compared below holds an ordinary frame.
  Frame();
  Take();

  Ref<GameObject> objectRef(&object);
  Ref<Recorder> aRef(&a);
  bool seenAfterDestroy = false;
  // The action belongs to B because B updates after A: by then A has had its Update, and just
  // LateUpdate is left to show that it still takes part.
  b.On("Update", [&] {
    Destroy(&object);
    seenAfterDestroy = objectRef && aRef && object.GetComponent<Recorder>() == &a;
  });
  Frame();
  EXPECT_TRUE(seenAfterDestroy) << "the object stays usable for the rest of the frame";
  // A is destroyed by B's Update, after its own Update: it still gets its LateUpdate.
  EXPECT_EQ(Take(), (HookLog{"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
                             "A:OnDisable", "A:OnDestroy"}));
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_EQ(scene.rootCount(), 1u);
  EXPECT_EQ(scene.Find("O"), nullptr);

  // The action must go before the next frame, since it still refers to the object that has just
  // been destroyed.
  b.On("Update", {});
  Frame();
  EXPECT_EQ(Take(), (HookLog{"B:FixedUpdate", "B:Update", "B:LateUpdate"}));
}

TEST_F(DestroyTest, DestroyingTwiceInOneFrameDestroysOnce) {
  GameObject& object = Object("O");
  Record(object, "A");
  Take();
  Destroy(&object);
  // The object is still alive here, as the first call merely queued it; the second must not queue
  // it for another teardown.
  Destroy(&object);
  Frame();
  EXPECT_EQ(CountOf(log, "A:OnDestroy"), 1);
}

TEST_F(DestroyTest, DestroyingAParentDestroysItsWholeSubtree) {
  GameObject& parent = Object("P");
  GameObject& child = Child("C", parent);
  GameObject& grandchild = Child("G", child);
  GameObject& sleeping = Child("Z", parent);
  Record(parent, "P");
  Record(child, "C");
  Record(grandchild, "G");
  sleeping.SetActive(false);
  // The order matters: AddComponent wakes a component on an active object, so this one is added
  // after the object is switched off and never gets Awake.
  Record(sleeping, "Z");
  Ref<GameObject> refs[] = {&parent, &child, &grandchild, &sleeping};
  Frame();
  Take();

  Destroy(&parent);
  Frame();
  HookLog endings;
  for (const auto& entry : Take()) {
    if (entry.find("OnDisable") != std::string::npos || entry.find("OnDestroy") != std::string::npos) {
      endings.push_back(entry);
    }
  }
  // Only the teardown entries go back into the log, so positions can be checked: three OnDisable
  // at indexes 0 to 2, then three OnDestroy, six in all. The order within each group is left open.
  log = endings;
  for (const char* label : {"P", "C", "G"}) {
    const std::string name = label;
    EXPECT_EQ(CountOf(log, name + ":OnDisable"), 1) << name;
    EXPECT_EQ(CountOf(log, name + ":OnDestroy"), 1) << name;
  }
  // All OnDisable calls come before any OnDestroy.
  EXPECT_EQ(log.size(), 6u);
  // The size check above does not stop the test when it fails, so the loop guards against a
  // shorter log itself.
  for (std::size_t i = 0; i < 3 && i < log.size(); ++i) EXPECT_NE(log[i].find("OnDisable"), std::string::npos) << log[i];
  EXPECT_EQ(CountOf(log, "Z:OnDestroy"), 0) << "a component that never woke is not told it dies";
  for (const auto& ref : refs) EXPECT_FALSE(ref);
  EXPECT_EQ(scene.rootCount(), 0u);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  Record(object, "B");
  Frame();
  Take();
  Ref<Recorder> aRef(&a);
  Destroy(&a);
  EXPECT_TRUE(aRef);
  Frame();
  EXPECT_EQ(Take(), (HookLog{"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
                             "A:OnDisable", "A:OnDestroy"}));
  EXPECT_FALSE(aRef);
  ASSERT_NE(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object.GetComponent<Recorder>()->label(), "B");
  EXPECT_EQ(object.components().size(), 1u);
  Frame();
  EXPECT_EQ(Take(), (HookLog{"B:FixedUpdate", "B:Update", "B:LateUpdate"}));
}

TEST_F(DestroyTest, DestroyingANeverWokenComponentRunsNoHooks) {
  GameObject& object = InactiveObject("O");
  Recorder& a = Record(object, "A");
  Ref<Recorder> aRef(&a);
  Destroy(&object);
  Frame();
  // No Take is needed first: adding a component to an inactive object runs no hooks, so the log
  // was empty from the start.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(aRef);
}

// What a teardown hook builds on the dying object.
enum class LateWork { Component, Child, Routine };
// One combination to try: hook names the teardown hook in which the work is done.
struct LateCase {
  const char* hook;
  LateWork work;
};

class DestroyLateWorkTest : public CoreFixture, public ::testing::WithParamInterface<LateCase> {};

// Never ends by itself, so it leaves the engine's count only by being stopped. The first entry
// comes a frame after the start. The coroutine keeps a reference to the log, which therefore has
// to outlive it.
Routine Forever(HookLog& log) {
  for (;;) {
    co_await NextFrame{};
    log.push_back("routine step");
  }
}

// Hooks run while an object dies may add to it; all of that must die with it
// (the sanitizer build reports anything left registered after its memory is gone).
TEST_P(DestroyLateWorkTest, WhatTeardownHooksAddDiesWithTheObject) {
  const LateCase c = GetParam();
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  Frame();
  std::vector<Ref<Component>> added;
  a.On(c.hook, [&] {
    // The action takes itself off first, so the work is added once even if the hook runs again.
    a.On(c.hook, {});
    switch (c.work) {
      case LateWork::Component:
        added.emplace_back(&Record(object, "late"));
        break;
      case LateWork::Child:
        added.emplace_back(&Record(Child("LateChild", object), "late"));
        break;
      case LateWork::Routine:
        a.StartCoroutine(Forever(log));
        break;
    }
  });
  Destroy(&object);
  Frame();
  for (const auto& ref : added) EXPECT_FALSE(ref);
  if (c.work != LateWork::Routine) {
    // Told it ends as it was told it began.
    EXPECT_EQ(CountOf(log, "late:OnDestroy"), CountOf(log, "late:Awake"));
    EXPECT_EQ(CountOf(log, "late:OnDisable"), CountOf(log, "late:OnEnable"));
  }
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 0u);
  EXPECT_EQ(engine.routines().Count(), 0u);
  Take();
  // Anything still registered would write to the emptied log during these frames.
  Frames(2);
  EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Hooks, DestroyLateWorkTest,
                         ::testing::Values(LateCase{"OnDisable", LateWork::Component},
                                           LateCase{"OnDestroy", LateWork::Component},
                                           LateCase{"OnDisable", LateWork::Child},
                                           LateCase{"OnDestroy", LateWork::Child},
                                           LateCase{"OnDestroy", LateWork::Routine}));

// Here the object lives on with B, so the routine has to be stopped by the component's own
// teardown and cannot rely on the object's.
TEST_F(DestroyTest, ARoutineStartedWhileItsComponentIsDestroyedStopsWithIt) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  Record(object, "B");
  a.On("OnDestroy", [&] { a.StartCoroutine(Forever(log)); });
  Destroy(&a);
  Frame();
  EXPECT_EQ(engine.routines().Count(), 0u);
  Take();
  Frames(2);
  EXPECT_EQ(CountOf(log, "routine step"), 0);
}

// All three wait for Start in the order A, B, C, so the queue loses an entry while the engine is
// working through it. B was already awake, hence its OnDestroy, and C must be neither skipped nor
// started twice.
TEST_F(DestroyTest, DestroyingAComponentWithAStartPendingRunsTheOtherStarts) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  Recorder& b = Record(Object("Other"), "B");
  Record(Object("Third"), "C");
  // A's Start tears B down at once, while B still waits for its own Start.
  a.On("Start", [&] { engine.DestroyImmediate(b.gameObject()); });
  Frame();
  EXPECT_EQ(CountOf(log, "B:Start"), 0);
  EXPECT_EQ(CountOf(log, "B:OnDestroy"), 1);
  EXPECT_EQ(CountOf(log, "C:Start"), 1);
  EXPECT_EQ(CountOf(log, "C:Update"), 1);
}

// The exception passes out of Tick before B has had its turn. The engine must stay usable: the
// next frame goes on with B and does not call A's Start again.
TEST_F(DestroyTest, AThrowingStartLeavesTheOtherStartsQueued) {
  Recorder& a = Record(Object("A"), "A");
  Record(Object("B"), "B");
  a.On("Start", [] { throw std::runtime_error("start failed"); });
  EXPECT_THROW(Frame(), std::runtime_error);
  EXPECT_EQ(CountOf(log, "B:Start"), 0);
  Take();
  Frame();
  // B starts in the next frame; A counts as started.
  EXPECT_EQ(CountOf(log, "B:Start"), 1);
  EXPECT_EQ(CountOf(log, "A:Start"), 0);
  EXPECT_EQ(CountOf(log, "A:Update"), 1);
  EXPECT_EQ(CountOf(log, "B:Update"), 1);
  // Start must come before the component's first FixedUpdate, even when it was put off by a frame.
  EXPECT_LT(std::find(log.begin(), log.end(), "B:Start"), std::find(log.begin(), log.end(), "B:FixedUpdate"));
}

}  // namespace
}  // namespace engine
