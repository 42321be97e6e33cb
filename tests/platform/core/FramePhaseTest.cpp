// The engine calls the per-frame hooks only on components whose class overrides
// them; which ones it leaves out must never show.
#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"

namespace engine::coretest {
namespace {

// Logs the per-frame hooks it overrides, nothing else.
class UpdateOnly : public Behaviour {
 public:
  UpdateOnly(HookLog& log, std::string label) : log_(&log), label_(std::move(label)) {}
  void Update() override { log_->push_back(label_ + ":Update"); }

 protected:
  HookLog* log_;
  std::string label_;
};

// Takes its Update from its base and adds LateUpdate.
class InheritsUpdate : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
  void LateUpdate() override { log_->push_back(label_ + ":LateUpdate"); }
};

class FixedOnly : public Component {
 public:
  FixedOnly(HookLog& log, std::string label) : log_(&log), label_(std::move(label)) {}
  void FixedUpdate() override { log_->push_back(label_ + ":FixedUpdate"); }

 private:
  HookLog* log_;
  std::string label_;
};

class Silent : public Component {};

class FramePhaseTest : public CoreFixture {};

TEST_F(FramePhaseTest, HooksReachTheComponentsThatOverrideThemInCreationOrder) {
  GameObject& object = Object("o");
  object.AddComponent<Silent>();
  object.AddComponent<UpdateOnly>(log, "u");
  object.AddComponent<Silent>();
  object.AddComponent<InheritsUpdate>(log, "i");
  object.AddComponent<FixedOnly>(log, "f");
  object.AddComponent<Silent>();
  const HookLog oneFrame = {"f:FixedUpdate", "u:Update", "i:Update", "i:LateUpdate"};
  // The first frames find out who leaves which hook alone; later ones must look the same.
  for (int frame = 0; frame < 4; ++frame) {
    Frame();
    EXPECT_EQ(Take(), oneFrame) << "frame " << frame;
  }
}

TEST_F(FramePhaseTest, LeftOutComponentsComeAndGoWithoutDisturbingTheOthers) {
  GameObject& first = Object("first");
  Record(first, "a");
  GameObject& quiet = Object("quiet");
  quiet.AddComponent<Silent>();
  Silent& goner = quiet.AddComponent<Silent>();
  GameObject& last = Object("last");
  UpdateOnly& b = last.AddComponent<UpdateOnly>(log, "b");
  Frames(2);
  engine.Destroy(goner);
  Frame();
  Take();

  // Switching off and on, destroying and adding again keep every remaining hook and the order.
  b.SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), (HookLog{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  b.SetEnabled(true);
  quiet.AddComponent<Silent>();
  UpdateOnly& c = quiet.AddComponent<UpdateOnly>(log, "c");
  Frame();
  EXPECT_EQ(Take(), (HookLog{"a:FixedUpdate", "a:Update", "b:Update", "c:Update", "a:LateUpdate"}));
  engine.Destroy(quiet);
  Frame();
  Take();
  Frame();
  EXPECT_EQ(Take(), (HookLog{"a:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate"}));
  (void)c;
}

TEST_F(FramePhaseTest, ADeactivatedObjectGetsItsHooksBackWhenActiveAgain) {
  GameObject& object = Object("o");
  object.AddComponent<Silent>();
  object.AddComponent<UpdateOnly>(log, "u");
  Frames(2);
  object.SetActive(false);
  Frames(2);
  Take();
  object.SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (HookLog{"u:Update"}));
}

}  // namespace
}  // namespace engine::coretest
