/*
 * Checks how a skin's animation answers its driver, on a small template skin rather than the
 * game's content. The fixture puts a resolver on a character, lets it make the skin, and keeps
 * pointers to that skin's driver and animator. The tests then push values in through the driver or
 * the held joystick, run engine frames, and read back animator parameters and states. Clip events
 * take the opposite path, from the animator through the skin's handler to a recording attacker,
 * which writes them to a shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterTestKit.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/AttackEventHandler.h"
#include "game/characters/IAttack.h"
#include "game/characters/PlayerAnimatorController.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/data/SkinData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"

namespace stonewall::charactertest {
namespace {

// An attacker that writes down what the animation tells it.
class RecordingAttack : public engine::Component, public IAttack {
 public:
  // Keeps only the address, so the vector passed in must outlive the component.
  explicit RecordingAttack(std::vector<std::string>& log) : log_(&log) {}
  stonewall::AttackRange* AttackRange() const override { return nullptr; }
  // The object's name goes in front so that a test with two attackers can tell which of them was
  // called.
  void HitEvent() override { log_->push_back(gameObject().name() + " HitEvent"); }
  void EndAttackEvent() override { log_->push_back(gameObject().name() + " EndAttackEvent"); }
  void StartAttack(IDamageReceiver*) override {}

 private:
  std::vector<std::string>* log_;
};

// A character wearing a skin made from a content-style template, in an engine whose
// frames are one physics step long, with the framework's joystick held by the test.
class SkinAnimationTest : public ::testing::Test {
 protected:
  // The prefab must be set before SetSkin, which makes the skin at once: the lines after it
  // already read the skin, its driver and the driver's animator without running a frame.
  SkinAnimationTest() : scene(engine.scenes().CreateScene("Arena")) {
    skinData.Prefab = engine::Prefab<Skin>(SkinTemplate("Runner"));
    engine::GameObject& character = engine::GameObject::Create("Character", &scene);
    resolver = &character.AddComponent<SkinResolver>();
    resolver->SetSkin(&skinData);
    skin = resolver->CurrentSkin();
    controller = skin->AnimatorController.Get();
    animator = controller->Animator();
  }

  float Speed() const { return animator->GetFloat("Speed"); }

  // Members are destroyed in reverse order, so standing before the engine keeps the vector alive
  // while the engine takes its components down.
  std::vector<std::string> log;  // written by receivers during teardown too
  engine::coretest::LogCapture logCapture;
  engine::Engine engine;
  engine::Scene& scene;
  JoystickRig joystick;
  SkinData skinData;
  // These four pointers are taken once in the constructor. A test that put on another skin would
  // have to fetch the last three again, as they would still point at the replaced one.
  SkinResolver* resolver = nullptr;
  Skin* skin = nullptr;
  AnimatorController* controller = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(SkinAnimationTest, TheSkinTemplateWiresItsDriverToItsOwnAnimator) {
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(&animator->gameObject(), &skin->gameObject());
  // The driver sets parameters through stored ids, so each id has to equal the hash of the exact
  // parameter name.
  EXPECT_EQ(controller->_speedId, engine::Animator::StringToHash("Speed"));
  EXPECT_EQ(controller->_attackId, engine::Animator::StringToHash("Attack"));
  EXPECT_EQ(controller->_winId, engine::Animator::StringToHash("Win"));
}

TEST_F(SkinAnimationTest, SpeedIsClampedBetweenTheMinimumAndMaxSpeed) {
  struct Case {
    float speed;
    float maxSpeed;
    float expected;
  };
  // The lower bound wins over the upper one. With speed 0 and MaxSpeed 0.001 the result is 0.01,
  // so the value must be raised to the minimum after it is cut to the maximum, not before.
  const Case cases[] = {
      {0.0f, 1.0f, 0.01f},  {5.0f, 1.0f, 1.0f},   {0.5f, 1.0f, 0.5f},  {-2.0f, 1.0f, 0.01f},
      {0.004f, 1.0f, 0.01f}, {2.0f, 3.0f, 2.0f},  {1.0f, 1.0f, 1.0f},
      {0.0f, 0.001f, 0.01f},  // a MaxSpeed below the minimum still leaves a standing skin at the minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " max " << c.maxSpeed);
    controller->MaxSpeed = c.maxSpeed;
    controller->SetSpeed(c.speed);
    EXPECT_FLOAT_EQ(Speed(), c.expected);
  }
  EXPECT_TRUE(logCapture.errors().empty());
}

TEST_F(SkinAnimationTest, JoystickSetsSpeedAtTheNextPhysicsStepWhileSpeedFollowsInput) {
  controller->SpeedAlongInput = true;
  joystick.joystick->Hold({0.0f, 1.0f});
  engine.Tick(0.01f);  // half a physics step: no step ran yet
  // Plain 0, not 0.01: the driver has written nothing yet, as even a released joystick would give
  // the minimum. The second 0.01 s completes a 0.02 s step, and only then does the input arrive.
  EXPECT_FLOAT_EQ(Speed(), 0.0f);
  engine.Tick(0.01f);
  EXPECT_FLOAT_EQ(Speed(), 1.0f);

  struct Case {
    glm::vec2 direction;
    float expected;
  };
  // The expected value is the length of the direction, put through the same clamp: (0.3, -0.4) has
  // length 0.5, (3, 4) has length 5 and is cut to 1, and a released stick gives 0.01.
  const Case cases[] = {{{0.6f, 0.0f}, 0.6f}, {{0.3f, -0.4f}, 0.5f}, {{3.0f, 4.0f}, 1.0f}, {{0.0f, 0.0f}, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y);
    joystick.joystick->Hold(c.direction);
    engine.Tick(0.02f);
    EXPECT_FLOAT_EQ(Speed(), c.expected);
  }

  // The bot movers own the parameter when it does not follow the input.
  controller->SpeedAlongInput = false;
  controller->SetSpeed(0.25f);
  // A full push would give 1 if the input were still followed, so a reading of 0.25 shows the step
  // left the parameter alone.
  joystick.joystick->Hold({1.0f, 0.0f});
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(Speed(), 0.25f);
}

TEST_F(SkinAnimationTest, DisablingSendsTheMinimumSpeedAndDeathFreezesTheAnimator) {
  // Starts well above the minimum, so the 0.01 read next can only have been written by the
  // disabling itself.
  controller->SetSpeed(0.8f);
  controller->SetEnabled(false);
  EXPECT_FLOAT_EQ(Speed(), 0.01f);
  controller->SetEnabled(true);

  controller->StartAttack();
  engine.Tick(0.02f);
  ASSERT_TRUE(animator->IsInState("Attack"));
  const float frozenAt = animator->normalizedTime();
  controller->Death();
  EXPECT_EQ(animator->speed, 0.0f);
  EXPECT_FALSE(animator->enabled());
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  EXPECT_TRUE(animator->IsInState("Attack"));
  // Compared exactly, as a frozen animator must not advance at all; even one more frame of the
  // swing would change the value.
  EXPECT_EQ(animator->normalizedTime(), frozenAt);
}

TEST_F(SkinAnimationTest, TriggersPlayTheSwingWhoseEventsReachTheAttackerAndTheWin) {
  // The attacker sits on the character, above the skin.
  resolver->gameObject().AddComponent<RecordingAttack>(log);
  // The attacker has to be on the character before this frame, because the skin's handler looks
  // for it then.
  engine.Tick(0.02f);  // the handler finds it on its first frame
  ASSERT_NE(skin->gameObject().GetComponent<AttackEventHandler>()->Attack(), nullptr);

  controller->StartAttack();
  engine.Tick(0.02f);
  EXPECT_TRUE(animator->IsInState("Attack"));
  // Counted from the frame that entered the state: 5 frames make 0.1 s, 15 make 0.3 s and 25 make
  // 0.5 s, so each check stands well clear of the event times on either side of it. The last 10
  // frames leave time to return to locomotion and would show a repeated event.
  for (int frame = 0; frame < 5; ++frame) engine.Tick(0.02f);  // about 0.1 s into the swing
  EXPECT_TRUE(log.empty());
  for (int frame = 0; frame < 10; ++frame) engine.Tick(0.02f);  // past the impact (0.2 s)
  EXPECT_EQ(log, (std::vector<std::string>{"Character HitEvent"}));
  for (int frame = 0; frame < 10; ++frame) engine.Tick(0.02f);  // past the end (0.4 s)
  EXPECT_EQ(log, (std::vector<std::string>{"Character HitEvent", "Character EndAttackEvent"}));
  for (int frame = 0; frame < 10; ++frame) engine.Tick(0.02f);
  EXPECT_TRUE(animator->IsInState("Locomotion"));
  EXPECT_EQ(log.size(), 2u) << "one swing, one pair of events";

  controller->Win();
  engine.Tick(0.02f);
  EXPECT_TRUE(animator->IsInState("Victory"));
  EXPECT_TRUE(logCapture.errors().empty());
}

// Both attackers are present before the first frame, so the handler has a real choice. The log
// prefix shows the outcome: "Runner" is the skin's own object, "Character" the one above it. An
// event name the handler does not know returns false and reaches no attacker.
TEST_F(SkinAnimationTest, AttackEventHandlerPrefersAnAttackerOnItsOwnObject) {
  resolver->gameObject().AddComponent<RecordingAttack>(log);
  skin->gameObject().AddComponent<RecordingAttack>(log);
  engine.Tick(0.02f);
  AttackEventHandler& handler = *skin->gameObject().GetComponent<AttackEventHandler>();
  EXPECT_TRUE(handler.OnAnimationEvent("HitEvent"));
  EXPECT_TRUE(handler.OnAnimationEvent("EndAttackEvent"));
  EXPECT_FALSE(handler.OnAnimationEvent("Footstep"));
  EXPECT_EQ(log, (std::vector<std::string>{"Runner HitEvent", "Runner EndAttackEvent"}));
}

TEST_F(SkinAnimationTest, PlayerDriverSetsSpeedByNameUnclampedAndFiresHit) {
  // This driver is added by hand beside the template's own and is given its animator explicitly.
  // It writes the lower-case "speed", a different parameter from the "Speed" read by the fixture's
  // helper.
  PlayerAnimatorController& player = skin->gameObject().AddComponent<PlayerAnimatorController>();
  player.SetAnimator(animator);
  joystick.joystick->Hold({3.0f, 4.0f});
  engine.Tick(0.01f);  // every frame, not only in physics steps
  // The length of (3, 4) is written as it is, 5, where the other driver would stop at its maximum.
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 5.0f);
  joystick.joystick->Hold({0.0f, 0.0f});
  engine.Tick(0.01f);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);

  player.SetEnabled(false);
  joystick.joystick->Hold({0.5f, 0.0f});
  engine.Tick(0.02f);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
  // Disabling stops only the update made each frame. A direct call still reads the joystick, so
  // the length 0.5 arrives without a frame being run.
  player.UpdateSpeedParam();
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);

  player.SetHit();
  engine.Tick(0.02f);
  EXPECT_TRUE(animator->IsInState("Hit"));
  EXPECT_TRUE(logCapture.errors().empty());
}

}  // namespace
}  // namespace stonewall::charactertest
