/*
 * Checks the arithmetic that turns held keys and gamepad sticks into one steering direction, with
 * no window or engine. Keys are tracked by physical key and gamepads by number, and the object is
 * asked for held() and direction() after each change. Held and direction are separate answers:
 * opposite keys give a zero direction while still steering.
 */
#include "platform/input/StickSteering.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(StickSteeringTest, HeldKeysSumToANormalisedDirection) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, SteerKey>> held;  // physical key, its direction
    bool steering;
    glm::vec2 direction;
  };
  const float d = 0.70710678f;
  const Case cases[] = {
      {"none", {}, false, {0, 0}},
      {"up", {{1, SteerKey::Up}}, true, {0, 1}},
      {"up and right", {{1, SteerKey::Up}, {2, SteerKey::Right}}, true, {d, d}},
      {"down and left", {{3, SteerKey::Down}, {4, SteerKey::Left}}, true, {-d, -d}},
      {"two keys for up count once", {{1, SteerKey::Up}, {5, SteerKey::Up}, {2, SteerKey::Right}}, true, {d, d}},
      {"left and right cancel but stay held", {{4, SteerKey::Left}, {2, SteerKey::Right}}, true, {0, 0}},
      {"three ways", {{1, SteerKey::Up}, {3, SteerKey::Down}, {2, SteerKey::Right}}, true, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, since keys stay held until they are released.
    StickSteering steering;
    for (const auto& [key, direction] : c.held) steering.SetKey(key, direction, true);
    EXPECT_EQ(steering.held(), c.steering);
    EXPECT_NEAR(steering.direction().x, c.direction.x, 1e-6f);
    EXPECT_NEAR(steering.direction().y, c.direction.y, 1e-6f);
  }
}

// Up must be tied to the physical keys 1 and 5; a single flag for the direction would be cleared
// by the first release.
TEST(StickSteeringTest, ReleasingOneOfTwoKeysForAWayKeepsIt) {
  StickSteering steering;
  steering.SetKey(1, SteerKey::Up, true);
  steering.SetKey(5, SteerKey::Up, true);
  steering.SetKey(1, SteerKey::Up, false);
  EXPECT_TRUE(steering.held());
  EXPECT_EQ(steering.direction(), glm::vec2(0, 1));
  steering.SetKey(5, SteerKey::Up, false);
  EXPECT_FALSE(steering.held());
}

TEST(StickSteeringTest, SticksSteerBeyondTheDeadZoneAndKeysWinOverThem) {
  // The dead zone is measured on the stick's length: (0.2, 0.1) is about 0.22 long, under 0.25.
  // Beyond it the length is rescaled, so 0.625 gives (0.625 - 0.25) / 0.75 = 0.5.
  const struct {
    glm::vec2 stick;
    bool steering;
    glm::vec2 direction;
  } cases[] = {
      {{0.2f, 0.1f}, false, {0, 0}},
      {{0.25f, 0}, false, {0, 0}},      // the edge of the dead zone is rest
      {{0.625f, 0}, true, {0.5f, 0}},   // halfway from the edge to full
      {{0, -1}, true, {0, -1}},
      {{1, 1}, true, {0.70710678f, 0.70710678f}},  // a corner reaches no further than full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick.x << "," << c.stick.y);
    StickSteering steering;
    steering.SetPadStick(0, c.stick);
    EXPECT_EQ(steering.held(), c.steering);
    EXPECT_NEAR(steering.direction().x, c.direction.x, 1e-6f);
    EXPECT_NEAR(steering.direction().y, c.direction.y, 1e-6f);
  }

  StickSteering steering;
  // Pad 0 is outside the dead zone too, so an x of exactly 0 shows that the sticks are not summed.
  steering.SetPadStick(0, {0.3f, 0});
  steering.SetPadStick(1, {0, 1});  // the most deflected stick steers
  EXPECT_EQ(steering.direction(), glm::vec2(0, 1));
  steering.SetKey(9, SteerKey::Left, true);
  EXPECT_EQ(steering.direction(), glm::vec2(-1, 0));
  steering.SetKey(9, SteerKey::Left, false);
  steering.RemovePad(1);
  // With the key and pad 1 gone, pad 0's earlier position steers again: (0.3 - 0.25) / 0.75 =
  // 0.0666667.
  EXPECT_NEAR(steering.direction().x, 0.0666667f, 1e-6f);
}

}  // namespace
}  // namespace engine
