/*
 * Pins down when a behaviour's hooks run, by comparing the log of Recorder components with exact
 * expected sequences. Each test builds objects, switches or advances frames, and calls Take() to
 * fetch the log and empty it before the next step. Awake and OnEnable come at the moment of adding
 * or activation, whereas Start and the update hooks wait for a frame. Tests that expect silence
 * read the log directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"

namespace engine {
namespace {

using coretest::CoreFixture;
using coretest::HookLog;
using coretest::Recorder;

class LifecycleTest : public CoreFixture {};

// A frame that includes a fixed step, for a recorder that has already started.
const HookLog kOneFrame = {"A:FixedUpdate", "A:Update", "A:LateUpdate"};

TEST_F(LifecycleTest, AddingToActiveObjectWakesAtOnceAndStartsOnceBeforeFirstUpdates) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  EXPECT_EQ(Take(), (HookLog{"A:Awake", "A:OnEnable"}));
  EXPECT_TRUE(a.isActiveAndEnabled());

  Frame();
  EXPECT_EQ(Take(), (HookLog{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
  Frames(2);
  EXPECT_EQ(Take(), (HookLog{"A:FixedUpdate", "A:Update", "A:LateUpdate", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsBeforeUpdateInFramesWithoutFixedStep) {
  Record(Object("O"), "A");
  Take();
  Frame(0.05f);  // half a fixed step
  EXPECT_EQ(Take(), (HookLog{"A:Start", "A:Update", "A:LateUpdate"}));
  // The two halves add up to one fixed step, so FixedUpdate runs now, while Start is not repeated.
  Frame(0.05f);
  EXPECT_EQ(Take(), kOneFrame);
}

// Where the inactive flag sits relative to the recorded component.
enum class InactiveAt { Self, Parent, Grandparent };

class DeferredWakeTest : public LifecycleTest, public ::testing::WithParamInterface<InactiveAt> {
 protected:
  // Builds grandparent/parent/self and switches off the one the case names.
  GameObject& Build() {
    GameObject& grandparent = Object("G");
    GameObject& parent = Child("P", grandparent);
    GameObject& self = Child("S", parent);
    // The recorder is always put on self; only the object being switched differs, so the hooks
    // must be the same whether the flag is its own or an ancestor's.
    switched_ = GetParam() == InactiveAt::Self ? &self : GetParam() == InactiveAt::Parent ? &parent : &grandparent;
    return self;
  }
  GameObject* switched_ = nullptr;
};

TEST_P(DeferredWakeTest, InactiveObjectWakesOnActivationOnly) {
  GameObject& self = Build();
  switched_->SetActive(false);
  Recorder& a = Record(self, "A");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(a.isActiveAndEnabled());
  Frames(2);
  EXPECT_TRUE(log.empty()) << "an inactive object gets no hooks";

  // Both hooks were held back while inactive and now run inside this call, before any frame.
  switched_->SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"A:Awake", "A:OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (HookLog{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_P(DeferredWakeTest, DeactivationDisablesStopsUpdatesAndReactivationDoesNotWakeAgain) {
  GameObject& self = Build();
  Record(self, "A");
  Frame();
  Take();

  switched_->SetActive(false);
  EXPECT_FALSE(self.activeInHierarchy());
  EXPECT_EQ(Take(), (HookLog{"A:OnDisable"}));
  Frames(3);
  EXPECT_TRUE(log.empty());

  switched_->SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"A:OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), kOneFrame) << "Start runs once per component, not once per activation";
}

INSTANTIATE_TEST_SUITE_P(Levels, DeferredWakeTest,
                         ::testing::Values(InactiveAt::Self, InactiveAt::Parent, InactiveAt::Grandparent));

TEST_F(LifecycleTest, DeactivatingAnInactiveChildsAncestorSendsNothingToIt) {
  GameObject& parent = Object("P");
  GameObject& child = Child("C", parent);
  Record(child, "A");
  // With its own flag off, the child is inactive before and after its parent is switched, so there
  // is no change to report.
  child.SetActive(false);
  Take();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisablingABehaviourStopsItsUpdatesOnly) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  Record(object, "B");
  Frame();
  Take();

  a.SetEnabled(false);
  EXPECT_EQ(Take(), (HookLog{"A:OnDisable"}));
  EXPECT_FALSE(a.isActiveAndEnabled());
  a.SetEnabled(false);
  EXPECT_TRUE(log.empty()) << "a repeated switch is no change";
  Frame();
  EXPECT_EQ(Take(), (HookLog{"B:FixedUpdate", "B:Update", "B:LateUpdate"}));

  a.SetEnabled(true);
  EXPECT_EQ(Take(), (HookLog{"A:OnEnable"}));
  Frame();
  // Each phase runs through all components before the next begins, and A has its old place ahead
  // of B again after being re-enabled.
  EXPECT_EQ(Take(), (HookLog{"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
  GameObject& object = InactiveObject("O");
  Recorder& a = Record(object, "A");
  a.SetEnabled(false);
  EXPECT_TRUE(log.empty()) << "switching a sleeping behaviour runs no hooks";
  object.SetActive(true);
  // Awake depends only on the object being active. OnEnable and Start also need the behaviour to
  // be enabled.
  EXPECT_EQ(Take(), (HookLog{"A:Awake"}));
  Frames(2);
  EXPECT_TRUE(log.empty());

  a.SetEnabled(true);
  EXPECT_EQ(Take(), (HookLog{"A:OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (HookLog{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAndObjectsCreatedDuringUpdateWaitForTheNextFrame) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  Frame();
  Take();
  a.On("Update", [&] {
    // Removes this action so that later frames create nothing more. Recorder runs a copy of it, so
    // the captures used below stay valid.
    a.On("Update", {});
    Record(object, "B");
    Record(Object("New"), "N");
  });
  Frame();
  // B and N wake in the middle of A's Update but get no LateUpdate in this frame, although that
  // phase is still to come.
  EXPECT_EQ(Take(), (HookLog{"A:FixedUpdate", "A:Update", "B:Awake", "B:OnEnable", "N:Awake", "N:OnEnable",
                             "A:LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (HookLog{"B:Start", "N:Start", "A:FixedUpdate", "B:FixedUpdate", "N:FixedUpdate", "A:Update",
                             "B:Update", "N:Update", "A:LateUpdate", "B:LateUpdate", "N:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingFromAwakeSkipsOnEnable) {
  GameObject& object = InactiveObject("O");
  Recorder& a = Record(object, "A");
  // Switches the object off inside the SetActive(true) call that is waking it. That outer call
  // must notice and leave out OnEnable, and no Start may follow in the next frame.
  a.On("Awake", [&] { object.SetActive(false); });
  object.SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"A:Awake"}));
  Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesOnlyActiveAndEnabledUnlessAsked) {
  GameObject& object = Object("O");
  Recorder& a = Record(object, "A");
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), &a);
  a.SetEnabled(true);
  object.SetActive(false);
  // The behaviour is enabled again here but its object is inactive, which is enough to leave it
  // out.
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 0u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 1u);
}

}  // namespace
}  // namespace engine
