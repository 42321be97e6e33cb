#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/GameObject.h"

namespace engine {
namespace {

struct Counts {
  int fixed = 0, update = 0, late = 0;
};

// A game base class that does work in every per-frame hook, and a component
// on it whose overrides call the base's hooks, as game code may.
class CountingBase : public Behaviour {
 public:
  explicit CountingBase(Counts& counts) : counts_(counts) {}
  void FixedUpdate() override { ++counts_.fixed; }
  void Update() override { ++counts_.update; }
  void LateUpdate() override { ++counts_.late; }

 protected:
  Counts& counts_;
};

class CallsItsBase : public CountingBase {
 public:
  using CountingBase::CountingBase;
  void FixedUpdate() override {
    CountingBase::FixedUpdate();
    ++counts_.fixed;
  }
  void Update() override {
    CountingBase::Update();
    ++counts_.update;
  }
  void LateUpdate() override {
    ++counts_.late;
    CountingBase::LateUpdate();
  }
};

// Overrides Update only: the other hooks leave it out.
class UpdateOnly : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Takes its hook from a base between it and Component.
class InheritsUpdate : public UpdateOnly {};

class NoFrameHooks : public Behaviour {};

static_assert(FrameHooksOf<NoFrameHooks>() == 0);
static_assert(FrameHooksOf<UpdateOnly>() == 2);
static_assert(FrameHooksOf<InheritsUpdate>() == 2);
static_assert(FrameHooksOf<CallsItsBase>() == (1 | 2 | 4));

// Each hook runs once a frame and counts twice: once in the override, once in
// the base class's hook it calls.
TEST(FrameHooksTest, AnOverrideCallingAGameBaseClassHookRunsBothEveryFrame) {
  Engine engine;  // 0.02 s fixed step
  Counts counts;
  GameObject::Create("O").AddComponent<CallsItsBase>(counts);
  for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
  EXPECT_EQ(counts.fixed, 10);
  EXPECT_EQ(counts.update, 10);
  EXPECT_EQ(counts.late, 10);
}

TEST(FrameHooksTest, TheHooksAComponentTakesPartInComeFromItsType) {
  Engine engine;
  GameObject& object = GameObject::Create("O");
  auto& inherits = object.AddComponent<InheritsUpdate>();
  object.AddComponent<NoFrameHooks>();
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  EXPECT_EQ(inherits.updates, 2);
  EXPECT_EQ(FrameHooksFor(inherits), 2);
  EXPECT_EQ(FrameHooksFor(*object.GetComponent<NoFrameHooks>()), 0);
}

// A component handed over already made, of a type nothing noted, is still updated.
class MadeElsewhere : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(FrameHooksTest, AComponentOfAnUnnotedTypeTakesPartInEveryHook) {
  Engine engine;
  GameObject& object = GameObject::Create("O");
  auto& made = static_cast<MadeElsewhere&>(object.AddComponent(std::make_unique<MadeElsewhere>()));
  engine.Tick(0.02f);
  EXPECT_EQ(made.updates, 1);
}

}  // namespace
}  // namespace engine
