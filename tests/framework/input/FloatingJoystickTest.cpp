/*
 * Drives a joystick whose centre moves to the pressing finger and checks the centre, the
 * direction, the manager's copy of that direction and the order of the bus events. Start() comes
 * first in each test: it brings up the framework, subscribes the record and runs the first frame.
 * After that, scripted pointer events act at once, so results are read without further frames.
 */
#include "framework/input/FloatingJoystick.h"

#include <gtest/gtest.h>

#include "JoystickFixture.h"

namespace korva::fwtest {
namespace {

// The floating control on the same rig as the fixed one: it rests at (270, 280)
// pixels with a 50-pixel reach, and the whole screen catches its presses.
class FloatingJoystickTest : public JoystickFixture<FloatingJoystick> {
 protected:
  // If the stick has no screen area, the expectation fails but the test goes on; `centre` starts
  // at (-1, -1), off the screen.
  glm::vec2 Centre() const {
    glm::vec2 centre{-1.0f}, reach{0.0f};
    EXPECT_TRUE(joystick->StickScreenArea(centre, reach));
    return centre;
  }

  static void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  }
};

TEST_F(FloatingJoystickTest, TheDirectionIsMeasuredFromWhereTheFingerWentDown) {
  // Directions are the offset over the 50-pixel reach, cut to length 1: (0, -30) gives (0, -0.6)
  // and (80, 0) gives (1, 0). The last case ends at x = 350, still right of the resting 270, so
  // measuring from the resting centre would give +1 instead of -1.
  const struct {
    const char* name;
    glm::vec2 press;   // pixels
    glm::vec2 offset;  // pixels from the press
    glm::vec2 direction;
  } cases[] = {
      {"upper screen, dragged right", {100, 900}, {80, 0}, {1, 0}},
      {"upper right, dragged down", {500, 850}, {0, -30}, {0, -0.6f}},
      {"lower left, dragged up and right", {40, 60}, {30, 40}, {0.6f, 0.8f}},
      {"on the resting centre", {270, 280}, {-100, 0}, {-1, 0}},
      {"right of the resting centre, dragged left but still right of it", {400, 280}, {-50, 0}, {-1, 0}},
  };
  Start();
  const glm::vec2 rest = background->anchoredPosition();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record.clear();
    input.Down(0, c.press);
    ExpectNear(Centre(), c.press, "the centre comes to the finger");
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    input.Move(0, c.press + c.offset);
    ExpectNear(joystick->Direction(), c.direction, "direction");
    ExpectNear(manager->JoystickDirection(), c.direction, "manager's direction");
    ExpectNear(Centre(), c.press, "the centre stays while dragging");
    input.Up(0);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(background->anchoredPosition(), rest) << "back where the scene put it";
    EXPECT_EQ(handle->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(record, (Record{"OnInputStart", "OnInputStop"}));
  }
}

TEST_F(FloatingJoystickTest, ADormantJoystickIsHiddenAndDoesNothingUntilLive) {
  Start();
  manager->SetJoystickLive(false);
  EXPECT_FALSE(background->gameObject().activeInHierarchy());
  glm::vec2 centre, reach;
  EXPECT_FALSE(joystick->StickScreenArea(centre, reach));
  const glm::vec2 rest = background->anchoredPosition();
  input.Down(0, {100, 800});
  input.Move(0, {300, 800});
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  EXPECT_EQ(background->anchoredPosition(), rest);
  input.Up(0);
  // The streamed front() is evaluated only when the expectation fails, that is when the record has
  // an entry.
  EXPECT_TRUE(record.empty()) << record.front();

  // A finger that went down while dormant takes the live stick up where it is.
  input.Down(0, {100, 800});
  manager->SetJoystickLive(true);
  EXPECT_TRUE(background->gameObject().activeInHierarchy());
  // This move does the work of the press: it raises OnInputStart and sets the centre at (120,
  // 800), not at (100, 800) where the finger landed.
  input.Move(0, {120, 800});
  ExpectNear(Centre(), {120, 800}, "centre at the finger's first live move");
  input.Move(0, {120, 700});
  ExpectNear(joystick->Direction(), {0, -1}, "direction");
  input.Up(0);
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInputStop"}));

  // Going dormant mid-drag drops the steering without an action.
  record.clear();
  input.Down(0, {200, 500});
  input.Move(0, {250, 500});
  manager->SetJoystickLive(false);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  // Going dormant has already ended the drag, so this lift raises no OnInputStop.
  input.Up(0);
  EXPECT_EQ(record, (Record{"OnInputStart"}));
}

TEST_F(FloatingJoystickTest, ASecondFingerNeitherMovesTheCentreNorEndsTheFirstOnesSteering) {
  Start();
  input.Down(0, {100, 300});
  input.Move(0, {100, 400});
  input.Down(1, {450, 900});
  ExpectNear(Centre(), {100, 300}, "centre kept");
  input.Up(1);  // the second finger's lift is an action, as any lift
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  // The other finger's lift zeroed the direction but left the centre at (100, 300). This point is
  // 50 pixels right of it, exactly the reach, hence (1, 0).
  input.Move(0, {150, 300});
  ExpectNear(joystick->Direction(), {1, 0}, "the first finger steers on from its centre");
  input.Up(0);
  EXPECT_EQ(record, (Record{"OnInputStart", "OnInputStart", "OnInputStop", "OnInputStop"}));
}

}  // namespace
}  // namespace korva::fwtest
