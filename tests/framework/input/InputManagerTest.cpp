#include "framework/input/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestKit.h"
#include "framework/access/FrameworkError.h"

namespace korva::fwtest {
namespace {

// The manager on a full-screen transparent panel, as the framework object carries it.
class InputManagerTest : public InputFixture {
 protected:
  InputManagerTest() {
    engine::Canvas& canvas = ScreenCanvas("InputCanvas");
    engine::GameObject& panel = Element("InputPanel", canvas.gameObject()).gameObject();
    panel.AddComponent<engine::Image>().color = glm::vec4(0.0f);
    manager = &panel.AddComponent<InputManager>();
    manager->worldUILayer = kWorldUIMask;
    fw.instance->inputManager.Reset(manager);
    StartFramework();
    Frames(1);  // the frame time the first press counts is known from here on
  }

  // Press at `from`, move through `moves` within the same frame, release at the last point.
  void Gesture(glm::vec2 from, const std::vector<glm::vec2>& moves) {
    input.Down(0, from);
    for (glm::vec2 to : moves) input.Move(0, to);
    input.Up(0);
  }

  InputManager* manager = nullptr;
  engine::ScriptedInput input;
};

TEST_F(InputManagerTest, ATapRaisesStartAndInputAtOnceThenInputEachFrameThenStopAndCastsTheRay) {
  WorldLabel("Label", 10);
  input.Down(0, {200, 300});
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInput"}));
  EXPECT_TRUE(manager->InputInProgress());
  Frames(3);
  input.Up(0, {200, 300});
  Frames(2);  // the input routine ends without raising anything more
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInput", "OnInput", "OnInput", "OnInput", "OnInputStop", "Ray received"}));
  EXPECT_FALSE(manager->InputInProgress());
  EXPECT_EQ(KorvaFW::InputManager(), manager);
}

TEST_F(InputManagerTest, AReleaseKeepsTheEndsOfTheGestureAndClearsTheRest) {
  glm::vec2 deltaDuringStop{-1.0f}, currentDuringStop{-1.0f};
  manager->SubscribeOnStopInput(InputManager::Handler([&] {
    deltaDuringStop = manager->Delta();
    currentDuringStop = manager->CurrentInputPosition();
  }));
  input.Down(0, {100, 100});
  input.Move(0, {104, 103});
  EXPECT_EQ(manager->InstantDelta(), glm::vec2(4, 3));
  input.Move(0, {110, 111});
  EXPECT_EQ(manager->CurrentInputPosition(), glm::vec2(110, 111));
  EXPECT_EQ(manager->InstantDelta(), glm::vec2(6, 8));
  EXPECT_EQ(manager->Delta(), glm::vec2(10, 11));
  input.Up(0, {120, 130});  // the release's own movement is not part of the gesture

  EXPECT_EQ(deltaDuringStop, glm::vec2(10, 11));
  EXPECT_EQ(currentDuringStop, glm::vec2(110, 111));
  EXPECT_EQ(manager->StartInputPosition(), glm::vec2(100, 100));
  EXPECT_EQ(manager->StopInputPosition(), glm::vec2(120, 130));
  EXPECT_EQ(manager->CurrentInputPosition(), glm::vec2(0.0f));
  EXPECT_EQ(manager->Delta(), glm::vec2(0.0f));
  EXPECT_EQ(manager->InstantDelta(), glm::vec2(0.0f));
}

TEST_F(InputManagerTest, AQuickDragIsASwipeFromTheThresholdOnInItsLargerDirection) {
  struct Case {
    const char* name;
    float threshold;
    std::vector<glm::vec2> moves;  // from (300, 500)
    const char* expected;          // the swipe, or "Ray received" when there is none
  };
  const Case cases[] = {
      {"right", 20, {{310, 505}, {330, 510}}, "OnSwipeRight"},
      {"left", 20, {{270, 495}}, "OnSwipeLeft"},
      {"equal sizes count as vertical", 20, {{285, 515}}, "OnSwipeUp"},
      {"down", 20, {{300, 475}}, "OnSwipeDown"},
      {"exactly the threshold", 20, {{300, 480}}, "OnSwipeDown"},
      {"just short of it", 20, {{300, 480.1f}}, "Ray received"},
      {"a tap with no threshold", 0, {}, "OnSwipeDown"},
  };
  WorldLabel("Label", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->swipeThreshold = c.threshold;
    record.clear();
    Gesture({300, 500}, c.moves);
    EXPECT_EQ(record, (Record{"OnInputStart", "OnInput", "OnInputStop", c.expected}));
  }
}

TEST_F(InputManagerTest, TheSwipeWindowClosesOnceTheFrameTimesSinceThePressReachTheSwipeTime) {
  WorldLabel("Label", 10);
  manager->swipeThreshold = 20;
  manager->swipeTime = 1.0f;  // four frames of 0.25 s, the press's own frame first
  const struct {
    int framesHeld;
    bool swipe;
  } cases[] = {{0, true}, {3, true}, {4, false}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.framesHeld);
    input.Down(0, {300, 500});
    input.Move(0, {340, 500});
    Frames(c.framesHeld);
    EXPECT_EQ(manager->SwipeAllowed(), c.swipe);
    record.clear();
    input.Up(0);
    EXPECT_EQ(record.back(), c.swipe ? "OnSwipeRight" : "Ray received");
    Frames(6);  // the window closes also after the release
    EXPECT_FALSE(manager->SwipeAllowed());
  }

  // With no swipe time the window closes within the press.
  manager->swipeTime = 0.0f;
  input.Down(0, {300, 500});
  EXPECT_FALSE(manager->SwipeAllowed());
}

TEST_F(InputManagerTest, EveryWorldUIReceiverUnderTheReleaseOnTheLayerIsToldNearestFirst) {
  NamedLabel("Far", 20);
  NamedLabel("Near", 10);
  NamedLabel("OtherLayer", 15, 0);
  Gesture({270, 480}, {});
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInput", "OnInputStop", "Near received", "Far received"}));
}

TEST_F(InputManagerTest, EveryPointerActsOnTheOneGesture) {
  input.Down(0, {100, 100});
  Frames(1);
  input.Down(1, {400, 700});  // a second finger restarts the gesture where it lands
  EXPECT_EQ(manager->StartInputPosition(), glm::vec2(400, 700));
  input.Up(0);  // the first finger to lift ends it
  EXPECT_FALSE(manager->InputInProgress());
  Frames(2);
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInput", "OnInput", "OnInputStart", "OnInput", "OnInputStop"}));
}

TEST_F(InputManagerTest, OwnSubscribersComeBeforeTheBusAndUnsubscribedOnesAreNotCalled) {
  const InputManager::Handler own([&] { record.push_back("own start"); }, this);
  const InputManager::Handler dropped([&] { record.push_back("dropped"); }, &record);
  manager->SubscribeOnStartInput(own);
  manager->SubscribeOnStartInput(dropped);
  manager->UnsubscribeOnStartInput(dropped);
  input.Down(0, {100, 100});
  EXPECT_EQ(record, (Record{"own start", "OnInputStart", "OnInput"}));
}

TEST_F(InputManagerTest, ABusErrorLeavesThePressHalfDone) {
  // The bus no longer knows "OnInput": the input routine's first step fails.
  std::erase_if(fw.bus->events, [](const EventWithCallback& e) { return e.EventName() == CallbackKeys::OnInput; });
  fw.bus->ResetEvents();
  fw.bus->Subscribe(CallbackKeys::OnInputStart,
                    CallbackSystem::Handler([this](const EventParams*) { record.push_back("OnInputStart"); }));
  EXPECT_THROW(input.Down(0, {100, 100}), FrameworkError);
  EXPECT_EQ(record, (Record{"OnInputStart"}));
  EXPECT_TRUE(manager->InputInProgress());
  EXPECT_FALSE(manager->SwipeAllowed());  // the swipe window never opened
}

}  // namespace
}  // namespace korva::fwtest
