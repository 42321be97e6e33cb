/*
 * Pins down the routine scheduler: which frame, and which point in it, each kind of wait resumes
 * in, and how routines end by finishing, being stopped, failing or losing their object. Small
 * coroutines write frame-stamped notes into the fixture's log, and recorders write their hook
 * calls into the same log, so one expected list can fix the order of both. A routine's first step
 * runs inside StartCoroutine, in frame 0 when no frame has run yet, and later steps run from the
 * engine's frames. Many tests empty the log after setup so that the expected lists hold only later
 * entries.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "LogCapture.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

using coretest::CoreFixture;
using coretest::HookLog;
using coretest::LogCapture;
using coretest::Recorder;

// Writes "f<frame>:<text>" so that logs show in which frame a step ran.
void Note(HookLog& log, const std::string& text) { log.push_back("f" + std::to_string(Time::frameCount) + ":" + text); }

// Logs its own destruction: shows that a stopped routine's frame is freed.
struct FrameGuard {
  HookLog& log;
  std::string name;
  ~FrameGuard() { log.push_back(name + " freed"); }
};

// Takes count + 1 steps: Steps(log, 2) started in frame 1 notes step0 in frame 1, step1 in frame 2
// and done in frame 3. The guard is a local, so "steps freed" follows on a normal end as well as
// when the suspended routine is destroyed.
Routine Steps(HookLog& log, int count) {
  FrameGuard guard{log, "steps"};
  for (int i = 0; i < count; ++i) {
    Note(log, "step" + std::to_string(i));
    co_await NextFrame{};
  }
  Note(log, "done");
}

Routine WaitThenNote(HookLog& log, float seconds) {
  co_await WaitSeconds{seconds};
  Note(log, "waited");
}

Routine WaitRealThenNote(HookLog& log, float seconds) {
  co_await WaitRealSeconds{seconds};
  Note(log, "waited");
}

Routine AtEndOfFrame(HookLog& log) {
  Note(log, "before");
  co_await EndOfFrame{};
  Note(log, "end of frame");
  co_await NextFrame{};
  Note(log, "next");
}

Routine Inner(HookLog& log) {
  FrameGuard guard{log, "inner"};
  Note(log, "inner start");
  co_await NextFrame{};
  Note(log, "inner middle");
  co_await NextFrame{};
  Note(log, "inner end");
}

Routine Outer(HookLog& log) {
  FrameGuard guard{log, "outer"};
  Note(log, "outer start");
  co_await Inner(log);
  Note(log, "outer after inner");
  co_await NextFrame{};
  Note(log, "outer end");
}

// With atOnce the error comes in the first step, inside StartCoroutine; otherwise it comes one
// frame later, out of the scheduler's tick. The co_await in the body makes this a coroutine in
// both cases.
Routine Throws(HookLog& log, bool atOnce) {
  if (!atOnce) co_await NextFrame{};
  Note(log, "throwing");
  throw std::runtime_error("routine failed");
}

Routine CatchesInner(HookLog& log) {
  try {
    co_await Throws(log, false);
  } catch (const std::runtime_error& error) {
    Note(log, std::string("caught ") + error.what());
  }
  // C++ allows no co_await inside a catch handler, so the wait follows it. It also shows that the
  // caller can suspend again after a nested failure.
  co_await NextFrame{};
  Note(log, "outer goes on");
}

Routine PropagatesInner(HookLog& log) {
  co_await Throws(log, false);
  Note(log, "never");
}

// The routines' own entries ("f<frame>:..." and "... freed") of a log.
HookLog NotesOf(const HookLog& log) {
  HookLog notes;
  for (const auto& entry : log) {
    // Takes "f1:step0" but not "R:Update". The size is tested before entry[1] is read, and the
    // cast keeps std::isdigit off negative char values, which are undefined for it.
    const bool note = entry.size() > 1 && entry[0] == 'f' && std::isdigit(static_cast<unsigned char>(entry[1]));
    if (note || entry.ends_with(" freed")) notes.push_back(entry);
  }
  return notes;
}

class RoutineTest : public CoreFixture {
 protected:
  // owner is declared before recorder, so it is bound when Record uses it. Take drops what the
  // setup logged, so tests start from an empty log.
  RoutineTest() : owner(Object("Owner")), recorder(Record(owner, "R")) { Take(); }

  // The log emptied, without the recorders' hooks.
  HookLog Notes() { return NotesOf(Take()); }

  GameObject& owner;
  Recorder& recorder;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutineAndNextFrameResumesAfterUpdate) {
  recorder.On("Update", [&] {
    // Clears the hook from within, so that the routine starts in the first frame only.
    recorder.On("Update", {});
    Note(log, "starting");
    const RoutineHandle handle = recorder.StartCoroutine(Steps(log, 2));
    Note(log, "started");
    EXPECT_TRUE(handle);
    EXPECT_TRUE(engine.routines().IsRunning(handle));
  });
  Frames(4);
  // NextFrame resumes between Update and LateUpdate. The fourth frame holds the recorder's hooks
  // alone, which shows that nothing resumes after the end.
  EXPECT_EQ(Take(), (HookLog{"R:Start", "R:FixedUpdate", "R:Update", "f1:starting", "f1:step0", "f1:started",
                             "R:LateUpdate",                                                //
                             "R:FixedUpdate", "R:Update", "f2:step1", "R:LateUpdate",      //
                             "R:FixedUpdate", "R:Update", "f3:done", "steps freed", "R:LateUpdate",  //
                             "R:FixedUpdate", "R:Update", "R:LateUpdate"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
  recorder.On("Update", [&] {
    recorder.On("Update", {});
    recorder.StartCoroutine(AtEndOfFrame(log));
  });
  Frames(2);
  EXPECT_EQ(Take(), (HookLog{"R:Start", "R:FixedUpdate", "R:Update", "f1:before", "R:LateUpdate", "f1:end of frame",
                             "R:FixedUpdate", "R:Update", "f2:next", "R:LateUpdate"}));
}

TEST_F(RoutineTest, EndOfFrameRoutinesRunBeforeDeferredDestroys) {
  Ref<GameObject> ownerRef(&owner);
  bool aliveAtEndOfFrame = false;
  // Captures nothing and takes its data as parameters: those live in the coroutine's frame,
  // whereas captures would live in the lambda object, which may be gone when the routine resumes.
  auto probe = [](Ref<GameObject> ref, bool& alive) -> Routine {
    co_await EndOfFrame{};
    alive = static_cast<bool>(ref);
  };
  // The probe belongs to another object, so the owner's destruction cannot end it before it looks.
  GameObject& watcher = Object("Watcher");
  Recorder& w = Record(watcher, "W");
  w.StartCoroutine(probe(ownerRef, aliveAtEndOfFrame));
  Destroy(&owner);
  Frame();
  EXPECT_TRUE(aliveAtEndOfFrame);
  EXPECT_FALSE(ownerRef);
}

struct WaitCase {
  float dt;
  int startFrame;  // 0: before the first frame; otherwise inside that frame's Update
  float seconds;
  int resumeFrame;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << "dt " << c.dt << ", from frame " << c.startFrame << ", wait " << c.seconds;
}

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, ResumesInTheFrameWhoseTimeReachesTheWait) {
  const WaitCase c = GetParam();
  auto start = [&] { recorder.StartCoroutine(WaitThenNote(log, c.seconds)); };
  if (c.startFrame == 0) start();
  recorder.On("Update", [&] {
    // Time::frameCount is 1 or more here, so a startFrame of 0 does not start a second routine.
    if (Time::frameCount == c.startFrame) start();
  });
  // Three frames beyond the expected one would show a second resume; the single expected entry
  // also rules out an early one.
  Frames(c.resumeFrame + 3, c.dt);
  EXPECT_EQ(Notes(), (HookLog{"f" + std::to_string(c.resumeFrame) + ":waited"}))
      << "dt " << c.dt << " wait " << c.seconds << " from frame " << c.startFrame;
}

// A wait counts from the time at its start: with dt 0.1, a wait of 0.3 from before the first frame
// ends in frame 3, but from frame 1, at time 0.1, in frame 4. A wait that falls between frames
// rounds up, so 0.25 also ends in frame 3, and a wait of 0 still takes until the next frame.
// Thirty steps of 1/60 must count as reaching 0.5 despite float rounding.
INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsTest,
                         ::testing::Values(WaitCase{0.1f, 0, 0.3f, 3}, WaitCase{0.1f, 1, 0.3f, 4},
                                           WaitCase{0.1f, 2, 0.5f, 7}, WaitCase{0.02f, 0, 0.1f, 5},
                                           WaitCase{1.0f / 60, 0, 0.5f, 30}, WaitCase{1.0f / 60, 10, 1.0f, 70},
                                           WaitCase{0.25f, 0, 1.0f, 4}, WaitCase{0.1f, 0, 0.25f, 3},
                                           WaitCase{0.1f, 1, 0.0f, 2}));

TEST_F(RoutineTest, WaitRealSecondsCountsUnscaledTime) {
  recorder.StartCoroutine(WaitRealThenNote(log, 0.3f));
  Frames(5, 0.1f);
  EXPECT_EQ(Notes(), (HookLog{"f3:waited"}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  bool open = false;
  auto gate = [](HookLog& log, bool& flag) -> Routine {
    co_await WaitUntil{[&flag] { return flag; }};
    Note(log, "open");
  };
  recorder.StartCoroutine(gate(log, open));
  Frames(2);
  EXPECT_TRUE(Notes().empty());
  open = true;
  Frames(2);
  EXPECT_EQ(Notes(), (HookLog{"f3:open"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNestedAndResumesTheCallerWhenItEnds) {
  recorder.StartCoroutine(Outer(log));
  EXPECT_EQ(Notes(), (HookLog{"f0:outer start", "f0:inner start"}));
  Frames(4);
  // The inner routine's frame is freed before the caller goes on, and the caller goes on in the
  // same frame 2, without a frame's delay.
  EXPECT_EQ(Notes(), (HookLog{"f1:inner middle", "f2:inner end", "inner freed", "f2:outer after inner",
                              "f3:outer end", "outer freed"}));
}

TEST_F(RoutineTest, NestedRoutineErrorsReachTheCaller) {
  recorder.StartCoroutine(CatchesInner(log));
  Frames(3);
  EXPECT_EQ(Notes(), (HookLog{"f1:throwing", "f1:caught routine failed", "f2:outer goes on"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopCoroutineEndsAWaitingRoutineAndFreesItsFrame) {
  const RoutineHandle handle = recorder.StartCoroutine(Steps(log, 5));
  Frame();
  EXPECT_EQ(Notes(), (HookLog{"f0:step0", "f1:step1"}));
  recorder.StopCoroutine(handle);
  EXPECT_FALSE(engine.routines().IsRunning(handle));
  EXPECT_EQ(Notes(), (HookLog{"steps freed"}));
  Frames(3);
  EXPECT_TRUE(Notes().empty());
  recorder.StopCoroutine(handle);  // stopping again is harmless
  recorder.StopCoroutine({});
}

TEST_F(RoutineTest, StopCoroutineStopsANestedRoutineWithItsCaller) {
  const RoutineHandle handle = recorder.StartCoroutine(Outer(log));
  Frame();
  Take();
  recorder.StopCoroutine(handle);
  // Both frames must be freed, but the order is left open, hence the counts in place of a list.
  const HookLog freed = Notes();
  EXPECT_EQ(freed.size(), 2u);
  EXPECT_EQ(coretest::CountOf(freed, "inner freed"), 1);
  EXPECT_EQ(coretest::CountOf(freed, "outer freed"), 1);
  Frames(4);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  RoutineHandle self;
  auto stopper = [](HookLog& log, Component& owner, RoutineHandle& handle) -> Routine {
    FrameGuard guard{log, "stopper"};
    co_await NextFrame{};
    Note(log, "stopping");
    owner.StopCoroutine(handle);
    co_await NextFrame{};
    Note(log, "after stop");
  };
  // self is still empty while the first step runs and is filled when StartCoroutine returns. The
  // routine takes it by reference and waits a frame before it reads it.
  self = recorder.StartCoroutine(stopper(log, recorder, self));
  Frames(3);
  // A coroutine can be destroyed only while it is suspended, so the step that stops itself runs on
  // to its next co_await; "after stop" must not come.
  EXPECT_EQ(Notes(), (HookLog{"f1:stopping", "stopper freed"}));
  EXPECT_FALSE(engine.routines().IsRunning(self));
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideOneStopsEveryRoutineOfTheComponent) {
  auto stopAll = [](HookLog& log, Component& owner) -> Routine {
    co_await NextFrame{};
    Note(log, "stopping all");
    owner.StopAllCoroutines();
    co_await NextFrame{};
    Note(log, "after stop");
  };
  GameObject& other = Object("Other");
  Recorder& otherRecorder = Record(other, "O");
  recorder.StartCoroutine(Steps(log, 10));
  recorder.StartCoroutine(stopAll(log, recorder));
  otherRecorder.StartCoroutine(WaitThenNote(log, 0.2f));
  Take();
  Frames(3);
  // Steps was started first and so gets its step1 before the stop. The wait of the other component
  // carries on, since StopAllCoroutines covers just the component it is called on.
  EXPECT_EQ(Notes(), (HookLog{"f1:step1", "f1:stopping all", "steps freed", "f2:waited"}));
}

// The first two act at once, the last two at the end of the frame.
enum class Ending { DeactivateSelf, DeactivateParent, DestroyObject, DestroyComponent };

class RoutineEndingTest : public CoreFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(RoutineEndingTest, RoutinesStopWithTheirObject) {
  GameObject& parent = Object("Parent");
  GameObject& object = Child("Object", parent);
  Recorder& r = Record(object, "R");
  r.StartCoroutine(Steps(log, 100));
  Frame();
  Take();
  bool runningAfterDestroyCall = false;
  switch (GetParam()) {
    case Ending::DeactivateSelf:
      object.SetActive(false);
      break;
    case Ending::DeactivateParent:
      parent.SetActive(false);
      break;
    case Ending::DestroyObject:
      Destroy(&object);
      runningAfterDestroyCall = engine.routines().Count() == 1;
      break;
    case Ending::DestroyComponent:
      Destroy(&r);
      runningAfterDestroyCall = engine.routines().Count() == 1;
      break;
  }
  const bool deferred = GetParam() == Ending::DestroyObject || GetParam() == Ending::DestroyComponent;
  EXPECT_EQ(runningAfterDestroyCall, deferred);
  Frame();
  const HookLog notes = NotesOf(Take());
  // A deferred destroy lets the routine have this frame's step.
  EXPECT_EQ(notes, deferred ? (HookLog{"f2:step2", "steps freed"}) : (HookLog{"steps freed"}));
  EXPECT_EQ(engine.routines().Count(), 0u);

  if (!deferred) {
    object.SetActive(true);
    parent.SetActive(true);
    Frames(2);
    EXPECT_EQ(coretest::CountOf(log, "f3:step3"), 0) << "reactivation does not revive routines";
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, RoutineEndingTest,
                         ::testing::Values(Ending::DeactivateSelf, Ending::DeactivateParent, Ending::DestroyObject,
                                           Ending::DestroyComponent));

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothingAndLogsAnError) {
  LogCapture capture;
  owner.SetActive(false);
  Take();
  const RoutineHandle handle = recorder.StartCoroutine(Steps(log, 3));
  EXPECT_FALSE(handle);
  // The coroutine body never begins, so the guard is never built and there is no "steps freed"
  // either.
  EXPECT_TRUE(Notes().empty());
  EXPECT_TRUE(capture.AnyErrorContains("Owner"));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingItsObjectFromInsideARoutineStopsIt) {
  auto deactivate = [](HookLog& log, GameObject& object) -> Routine {
    co_await NextFrame{};
    Note(log, "deactivating");
    object.SetActive(false);
    co_await NextFrame{};
    Note(log, "after");
  };
  recorder.StartCoroutine(deactivate(log, owner));
  Frames(3);
  EXPECT_EQ(Notes(), (HookLog{"f1:deactivating"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, ErrorsPropagateOutOfStartAndTickAndLeaveTheSchedulerWorking) {
  EXPECT_THROW(recorder.StartCoroutine(Throws(log, true)), std::runtime_error);
  EXPECT_EQ(engine.routines().Count(), 0u);

  recorder.StartCoroutine(Steps(log, 3));
  recorder.StartCoroutine(Throws(log, false));
  Take();
  // Steps was started first, so it has had its step1 when the error leaves the frame.
  EXPECT_THROW(Frame(), std::runtime_error);
  EXPECT_EQ(engine.routines().Count(), 1u) << "the failed routine is gone";
  Frames(3);
  EXPECT_EQ(Notes(), (HookLog{"f1:step1", "f1:throwing", "f2:step2", "f3:done", "steps freed"}))
      << "the other routine carries on";

  recorder.StartCoroutine(PropagatesInner(log));
  EXPECT_THROW(Frame(), std::runtime_error);
  EXPECT_EQ(engine.routines().Count(), 0u);
  EXPECT_EQ(coretest::CountOf(log, "never"), 0);
}

// A step that stops its own routine (as ending a level stops the countdown that
// ends it) and then fails: the error reaches the frame, in the routine's first
// step and in a later one, directly or from a nested routine.
enum class StopThenThrow { InFirstStep, InLaterStep, InNestedRoutine };

class StoppedRoutineErrorTest : public RoutineTest, public ::testing::WithParamInterface<StopThenThrow> {};

Routine StopAllThenThrow(Component& owner, bool atOnce) {
  if (!atOnce) co_await NextFrame{};
  // Stops the routine that is running this very line; the throw follows before it can suspend, so
  // the scheduler must still pass the error on.
  owner.StopAllCoroutines();
  throw std::runtime_error("save failed");
}

// The routine the component owns is this outer one, so the stop hits the caller of the one that
// throws.
Routine AwaitsStopAllThenThrow(Component& owner) { co_await StopAllThenThrow(owner, false); }

TEST_P(StoppedRoutineErrorTest, AnErrorAfterStoppingItselfIsNotLost) {
  auto start = [&] {
    switch (GetParam()) {
      case StopThenThrow::InFirstStep:
        return recorder.StartCoroutine(StopAllThenThrow(recorder, true));
      case StopThenThrow::InLaterStep:
        return recorder.StartCoroutine(StopAllThenThrow(recorder, false));
      case StopThenThrow::InNestedRoutine:
        return recorder.StartCoroutine(AwaitsStopAllThenThrow(recorder));
    }
    return RoutineHandle{};
  };
  if (GetParam() == StopThenThrow::InFirstStep) {
    EXPECT_THROW(start(), std::runtime_error);
  } else {
    start();
    EXPECT_THROW(Frame(), std::runtime_error);
  }
  EXPECT_EQ(engine.routines().Count(), 0u);
  recorder.StartCoroutine(Steps(log, 1));
  Take();
  // The case decides whether a frame has run already, 0 for the first step and 1 for the others,
  // so the expected entry is built from the count.
  const long frame = Time::frameCount;
  Frames(2);
  EXPECT_EQ(Notes(), (HookLog{"f" + std::to_string(frame + 1) + ":done", "steps freed"}))
      << "the scheduler goes on working";
}

INSTANTIATE_TEST_SUITE_P(Steps, StoppedRoutineErrorTest,
                         ::testing::Values(StopThenThrow::InFirstStep, StopThenThrow::InLaterStep,
                                           StopThenThrow::InNestedRoutine));

TEST_F(RoutineTest, RoutineStartedByAResumedRoutineWaitsForItsOwnFrame) {
  auto starter = [](HookLog& log, Component& owner) -> Routine {
    co_await NextFrame{};
    Note(log, "starting");
    owner.StartCoroutine(Steps(log, 1));
  };
  recorder.StartCoroutine(starter(log, recorder));
  Frames(3);
  // The new routine runs step0 at once in frame 1. It joins while routines are being resumed, and
  // its NextFrame must not be met in the same pass, so done comes in frame 2.
  EXPECT_EQ(Notes(), (HookLog{"f1:starting", "f1:step0", "f2:done", "steps freed"}));
}

}  // namespace
}  // namespace engine
