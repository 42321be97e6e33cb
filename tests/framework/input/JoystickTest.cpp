/*
 * Checks the joystick with a fixed centre: the layout its first frame sets, how a drag becomes a
 * direction and a handle position, whom a press tells and in what order, and how it behaves when
 * dormant, missing or outside a canvas. Tests put their special set-up in place before Start(),
 * because start-up and the first frame act on it. Drags then go through the fixture's scripted
 * finger, and results are read from the stick, the handle and the manager. A drag steers until the
 * finger lifts, so the loops lift it at the end of each case.
 */
#include "framework/input/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "JoystickFixture.h"
#include "framework/access/FrameworkError.h"
#include "framework/input/FixedJoystick.h"
#include "framework/input/JoystickInputManager.h"

namespace korva::fwtest {
namespace {

// On this rig one pixel is two canvas units: drags are given in pixels and handle positions are
// read in units, so a 30-pixel drag moves the handle by 60.
class JoystickTest : public JoystickFixture<FixedJoystick> {};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, TheFirstFrameCentresTheHandleOnTheBackground) {
  // The pivots, anchors and offset are set off-centre before Start(), since the first frame is
  // what overwrites them.
  background->SetPivot({0, 0});
  handle->SetAnchorMin({0, 0});
  handle->SetAnchorMax({1, 0});
  handle->SetPivot({1, 1});
  handle->SetAnchoredPosition({30, 30});
  // Both setters keep the magnitude of a negative value: -0.3 is read back as 0.3 and -2 as 2.
  joystick->SetDeadZone(-0.3f);
  EXPECT_FLOAT_EQ(joystick->DeadZone(), 0.3f);
  joystick->SetHandleRange(-2.0f);
  EXPECT_FLOAT_EQ(joystick->HandleRange(), 2.0f);
  Start();
  EXPECT_EQ(background->pivot(), glm::vec2(0.5f));
  EXPECT_EQ(handle->anchorMin(), glm::vec2(0.5f));
  EXPECT_EQ(handle->anchorMax(), glm::vec2(0.5f));
  EXPECT_EQ(handle->pivot(), glm::vec2(0.5f));
  EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0.0f));
  glm::vec2 centre, reach;
  ASSERT_TRUE(joystick->StickScreenArea(centre, reach));
  ExpectNear(centre, kCentre, "centre");
  // Half of the background's 200 units, times the canvas scale of 0.5, is 50 pixels.
  ExpectNear(reach, {50, 50}, "reach");
}

TEST_F(JoystickTest, DragsGiveTheDirectionAndPlaceTheHandle) {
  struct Case {
    const char* name;
    // The range scales only the handle: a full drag down gives (0, -1) and, at range 0.5, a handle
    // at -50 of 100 units. A direction no longer than the dead zone becomes zero, the edge
    // included (12.5 / 50 = 0.25). Beyond it the value is not rescaled: 15 / 50 stays 0.3.
    float handleRange = 1, deadZone = 0;
    AxisOptions axes = AxisOptions::Both;
    // Snapping turns an axis into -1, 0 or 1 by the drag's angle from up and leaves the handle
    // where the finger put it. A 25-pixel drag at 30 degrees is (0.25, 0.433); snap x makes it (1,
    // 0.433), while the handle stays at (25, 43.3). At 20 degrees x becomes 0. With the horizontal
    // axis alone only the sign counts, so -0.2 becomes -1.
    bool snapX = false, snapY = false;
    glm::vec2 offset;     // pixels from the centre (the radius is 50)
    glm::vec2 direction;
    glm::vec2 handle;     // canvas units from the background's centre
  };
  const Case cases[] = {
      {"beyond the edge", 1, 0, AxisOptions::Both, false, false, {100, 0}, {1, 0}, {100, 0}},
      {"beyond, half the range", 0.5f, 0, AxisOptions::Both, false, false, {0, -150}, {0, -1}, {0, -50}},
      {"inside", 1, 0, AxisOptions::Both, false, false, {30, 40}, {0.6f, 0.8f}, {60, 80}},
      {"outside, normalised", 1, 0, AxisOptions::Both, false, false, {-60, 80}, {-0.6f, 0.8f}, {-60, 80}},
      {"inside the dead zone", 1, 0.25f, AxisOptions::Both, false, false, {5, 5}, {0, 0}, {0, 0}},
      {"on the dead zone's edge", 1, 0.25f, AxisOptions::Both, false, false, {12.5f, 0}, {0, 0}, {0, 0}},
      {"just outside the dead zone", 1, 0.25f, AxisOptions::Both, false, false, {15, 0}, {0.3f, 0}, {30, 0}},
      {"horizontal only", 1, 0, AxisOptions::Horizontal, false, false, {30, 40}, {0.6f, 0}, {60, 0}},
      {"vertical only", 1, 0, AxisOptions::Vertical, false, false, {30, 40}, {0, 0.8f}, {0, 80}},
      {"snap x, 30 degrees right of up", 1, 0, AxisOptions::Both, true, false, AtAngleFromUp(30, 25),
       {1, 0.4330127f}, {25, 43.30127f}},
      {"snap x, 30 degrees left of up", 1, 0, AxisOptions::Both, true, false, AtAngleFromUp(-30, 25),
       {-1, 0.4330127f}, {-25, 43.30127f}},
      {"snap x, 20 degrees off up", 1, 0, AxisOptions::Both, true, false, AtAngleFromUp(20, 25),
       {0, 0.4698463f}, {17.10101f, 46.98463f}},
      {"snap y, 80 degrees off up", 1, 0, AxisOptions::Both, false, true, AtAngleFromUp(80, 25),
       {0.4924039f, 0}, {49.24039f, 8.682409f}},
      {"snap y, 60 degrees off up", 1, 0, AxisOptions::Both, false, true, AtAngleFromUp(60, 25),
       {0.4330127f, 1}, {43.30127f, 25}},
      {"snap y, 150 degrees off up", 1, 0, AxisOptions::Both, false, true, AtAngleFromUp(150, 25),
       {0.25f, -1}, {25, -43.30127f}},
      {"snap x on the horizontal axis alone", 1, 0, AxisOptions::Horizontal, true, false, {-10, 30}, {-1, 0},
       {-20, 0}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One joystick serves all the cases, so each sets all five options and inherits none from the
    // case before.
    joystick->SetHandleRange(c.handleRange);
    joystick->SetDeadZone(c.deadZone);
    joystick->SetAxisOptions(c.axes);
    joystick->SetSnapX(c.snapX);
    joystick->SetSnapY(c.snapY);
    DragBy(c.offset);
    ExpectNear(joystick->Direction(), c.direction, "direction");
    ExpectNear(manager->JoystickDirection(), c.direction, "manager's direction");
    ExpectNear(handle->anchoredPosition(), c.handle, "handle");
    input.Up(0);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0.0f));
  }
  // Beyond the edge the length is exactly 1.
  joystick->SetAxisOptions(AxisOptions::Both);
  // The last case left snap x on; with x turned into -1 the length would exceed 1.
  joystick->SetSnapX(false);
  DragBy({-70, 90});
  EXPECT_FLOAT_EQ(glm::length(joystick->Direction()), 1.0f);
}

TEST_F(JoystickTest, APressAndReleaseWithoutADragRaiseStartAndStopAndNoDirection) {
  Start();
  // This press is 20 pixels off the centre, which as a drag would give 0.4. Without a move the
  // direction stays zero.
  input.Down(0, kCentre + glm::vec2(20, 0));
  EXPECT_EQ(manager->JoystickDirection(), glm::vec2(0.0f));
  Frames(2);
  input.Up(0);
  EXPECT_EQ(manager->JoystickDirection(), glm::vec2(0.0f));
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInputStop"}));
}

TEST_F(JoystickTest, APressTellsTheWorldUIFirstThenTheOwnSubscribersThenTheBus) {
  NamedLabel("Label", 10);
  // This label covers the same point but sits on layer 0, outside the mask, so it must not appear
  // in the record.
  NamedLabel("Elsewhere", 12, 0);
  manager->SubscribeOnStartInput(JoystickInputManager::Handler([&] { record.push_back("own start"); }, this));
  manager->SubscribeOnStopInput(JoystickInputManager::Handler([&] { record.push_back("own stop"); }, this));
  EXPECT_EQ(joystick->WorldUILayer(), 0);
  Start();
  EXPECT_EQ(joystick->WorldUILayer(), kWorldUIMask);  // handed over at start-up

  DragBy({10, 0});
  EXPECT_TRUE(joystick->WorldUIRayReceived());
  input.Up(0);
  // The label is told at the press, before any start event, unlike with InputManager, which tells
  // receivers after the stop.
  EXPECT_EQ(record, (Record{"Label received", "own start", "OnInputStart", "own stop", "OnInputStop"}));

  // No receiver on the layer: nothing is told.
  manager->worldUILayer = 1 << 20;
  // The manager hands its mask over at start-up, so a later change is passed to the joystick here
  // directly.
  joystick->SetWorldUILayer(manager->worldUILayer);
  record.clear();
  input.Tap(kCentre);
  // The flag answers for the latest press: it was true above and is false after a press that finds
  // no receiver.
  EXPECT_FALSE(joystick->WorldUIRayReceived());
  EXPECT_EQ(record, (Record{"own start", "OnInputStart", "own stop", "OnInputStop"}));
}

TEST_F(JoystickTest, ADormantJoystickShowsNothingAndTakesNoPointer) {
  Start();
  manager->SetJoystickLive(false);
  EXPECT_FALSE(background->gameObject().activeInHierarchy());
  glm::vec2 centre, reach;
  EXPECT_FALSE(joystick->StickScreenArea(centre, reach));
  DragBy({40, 0});
  EXPECT_EQ(manager->JoystickDirection(), glm::vec2(0.0f));
  EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0.0f));
  input.Up(0);
  EXPECT_TRUE(record.empty());
  manager->SetJoystickLive(true);
  EXPECT_TRUE(background->gameObject().activeInHierarchy());
  // 40 of the 50 pixels of reach give 0.8. The press made while dormant left nothing behind, so
  // the record ends with a single pair.
  DragBy({40, 0});
  EXPECT_NEAR(manager->JoystickDirection().x, 0.8f, 1e-4f);
  input.Up(0);
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInputStop"}));
}

TEST_F(JoystickTest, StartUpStopsWithoutAJoystick) {
  // The field is emptied before Initialize, which throws when it reaches the joystick manager;
  // what starts earlier stays up and what comes later never starts.
  manager->joystick.Reset();
  try {
    fw.instance->Initialize();
    FAIL() << "no error";
  } catch (const FrameworkError& error) {
    EXPECT_STREQ(error.what(), "Field \"Joystick\" is empty");
  }
  EXPECT_TRUE(fw.bus->IsRegistered(CallbackKeys::OnInputStop));  // the bus came before
  EXPECT_TRUE(fw.audio->AudioControllers().empty());             // sound never started
  // The manager can still be reached through the framework although its start-up failed.
  EXPECT_EQ(KorvaFW::JoystickInputManager(), manager);
}

TEST_F(JoystickTest, AJoystickOutsideAnyCanvasSaysSoAndCannotBeSteered) {
  engine::GameObject& loose = engine::GameObject::Create("Loose", &scene);
  loose.AddComponent<engine::RectTransform>();
  // The stray stick is created before Start() so that the first frame finds it without a canvas
  // and logs the message. The count of 1 also shows that the rig's own joystick, which has a
  // canvas, logs none.
  auto& stray = loose.AddComponent<Joystick>();
  stray.background.Reset(&Element("Background", loose, {0, 0}, {100, 100}));
  Start();
  EXPECT_EQ(LogCount("The Joystick is not placed inside a canvas"), 1);
  engine::PointerEventData drag;
  drag.position = {500, 500};
  // The drag is handed to the stick directly, not through the scripted finger. Without a canvas it
  // leaves the direction at zero.
  stray.OnDrag(drag);
  EXPECT_EQ(stray.Direction(), glm::vec2(0.0f));
  glm::vec2 centre, reach;
  EXPECT_FALSE(stray.StickScreenArea(centre, reach));
}

TEST_F(JoystickTest, TheDirectionTurnsIntoAnObjectsGroundFrame) {
  Start();
  engine::GameObject& body = engine::GameObject::Create("Body", &scene);
  // For a yaw a, the expected x is x cos a + y sin a and the expected y is y cos a - x sin a. At
  // 90 degrees (0.6, 0.8) becomes (0.8, -0.6). A zero direction stays zero.
  const struct {
    float yaw;  // degrees, to the right
    glm::vec2 offset;
    glm::vec2 expected;  // x along world x, y along world z
  } cases[] = {
      {90, {0, 100}, {1, 0}},        // straight ahead is the object's forward
      {90, {0, 0}, {0, 0}},
      {0, {30, 40}, {0.6f, 0.8f}},
      {90, {30, 40}, {0.8f, -0.6f}},
      {180, {-50, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    body.transform().SetLocalEulerAngles({0, c.yaw, 0});
    DragBy(c.offset);
    ExpectNear(manager->GetJoystickDirectionRelativeObject(body.transform()), c.expected, "relative");
    input.Up(0);
  }
}

}  // namespace
}  // namespace korva::fwtest
