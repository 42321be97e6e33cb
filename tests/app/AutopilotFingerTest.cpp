/*
 * Drives an AutopilotFinger by hand and compares the pointer events it sends with an expected
 * list. The fixture's callback turns each event into a short string, so one comparison checks
 * kinds, positions and order together. Time moves only through Advance, which lets the tests place
 * a frame just before or after a tap's press and lift.
 */
#include "app/AutopilotFinger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stonewall::app {
namespace {

// Records what the finger sends, as "down 10,20" and so on.
class AutopilotFingerTest : public ::testing::Test {
 protected:
  AutopilotFingerTest()
      : finger([this](engine::PointerPhase phase, int id, glm::vec2 position) {
          EXPECT_EQ(id, AutopilotFinger::kIndex);
          const char* name = phase == engine::PointerPhase::Down ? "down" : phase == engine::PointerPhase::Move ? "move" : "up";
          sent.push_back(std::string(name) + " " + std::to_string(static_cast<int>(position.x)) + "," +
                         std::to_string(static_cast<int>(position.y)));
        }, AutopilotFinger::kIndex) {}

  // Declared before the finger, whose callback appends to it, so it is built first and destroyed
  // last.
  std::vector<std::string> sent;
  AutopilotFinger finger;
};

TEST_F(AutopilotFingerTest, PressDragLiftSendOnePointersStroke) {
  finger.DragTo({5, 5});  // not down: nothing
  finger.Lift();
  EXPECT_TRUE(sent.empty());
  finger.Press({10, 20});
  finger.DragTo({10, 20});  // no movement: nothing
  finger.DragTo({30, 20});
  EXPECT_TRUE(finger.down());
  EXPECT_EQ(finger.position(), glm::vec2(30, 20));
  finger.Press({50, 50});  // a new press lifts the old one first, where it was
  finger.Lift();
  EXPECT_FALSE(finger.down());
  EXPECT_EQ(sent, (std::vector<std::string>{"down 10,20", "move 30,20", "up 30,20", "down 50,50", "up 50,50"}));
}

TEST_F(AutopilotFingerTest, ATapPressesAfterItsWaitAndLiftsAfterItsHold) {
  finger.TapAfter(0.4f, 0.1f, {100, 200});
  EXPECT_TRUE(finger.tapWaiting());
  finger.Advance(0.3f);
  EXPECT_TRUE(sent.empty());
  // The total is now 0.45, past the wait of 0.4, so the press goes out.
  finger.Advance(0.15f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 100,200"}));
  EXPECT_FALSE(finger.tapWaiting());
  EXPECT_TRUE(finger.tapping());
  finger.Advance(0.03f);
  EXPECT_EQ(sent.size(), 1u);
  // The total is 0.53. The hold of 0.1 runs from the moment the press was due (0.4), not from the
  // frame that sent it (0.45), so the lift is due at 0.5.
  finger.Advance(0.05f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 100,200", "up 100,200"}));
  EXPECT_FALSE(finger.tapping());
  finger.Advance(5.0f);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(AutopilotFingerTest, AFrameLongerThanTheWholeTapStillShowsThePressForAFrame) {
  finger.TapAfter(0.1f, 0.05f, {1, 2});
  // The frame covers the whole 0.15 of the tap, yet only the press may be sent; the lift waits for
  // the next Advance, even one of zero length.
  finger.Advance(1.0f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 1,2"}));
  finger.Advance(0.0f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 1,2", "up 1,2"}));
}

TEST_F(AutopilotFingerTest, CancelForgetsAWaitingTapButNotAPressedOne) {
  finger.TapAfter(0.2f, 0.1f, {1, 1});
  finger.CancelTap();
  finger.Advance(1.0f);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(finger.tapping());

  finger.TapAfter(0.2f, 0.1f, {2, 2});
  // 0.25 is past the wait of 0.2, so the finger is down when the cancel comes and the stroke must
  // still end with a lift.
  finger.Advance(0.25f);
  finger.CancelTap();
  finger.Advance(0.2f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 2,2", "up 2,2"}));
}

TEST_F(AutopilotFingerTest, ATapLiftsAHeldFingerFirstAndALaterTapReplacesAWaitingOne) {
  finger.Press({7, 7});
  finger.TapAfter(0.2f, 0.1f, {1, 1});
  finger.TapAfter(0.3f, 0.1f, {3, 3});
  // Past the first tap's 0.2 but short of the second's 0.3: a press at 1,1 here would mean the
  // first tap had survived.
  finger.Advance(0.25f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 7,7", "up 7,7"}));
  // The total of 0.35 brings the press at 3,3, and the next step, to 0.5, passes the lift due at
  // 0.4.
  finger.Advance(0.1f);
  finger.Advance(0.15f);
  EXPECT_EQ(sent, (std::vector<std::string>{"down 7,7", "up 7,7", "down 3,3", "up 3,3"}));
}

}  // namespace
}  // namespace stonewall::app
