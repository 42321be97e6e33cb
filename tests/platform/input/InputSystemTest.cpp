/*
 * Checks how raw device events become pointer events on the UI. Tests queue events through
 * DeviceEvents, call Pump to have the window deliver them, and compare the strings the fixture's
 * StickProbe recorded; Take empties that record, so the next comparison starts fresh. Keys and
 * gamepad work the on-screen stick through pointers of their own, and expected positions are the
 * probe's centre (270, 200) plus direction times its reach of 50 by 40.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputSystemFixture.h"
#include "platform/input/DeviceEvents.h"
#include "platform/input/Haptics.h"
#include "platform/input/PointerIds.h"
#include "platform/ui/EventSystem.h"

namespace engine::inputtest {
namespace {

using Events = std::vector<std::string>;

class InputSystemTest : public InputSystemFixture {};

TEST_F(InputSystemTest, FingersBecomePointersInPixelsFromTheLowerLeftCorner) {
  // The expected pixels hold for this size alone. Finger y is flipped: (0.25, 0.75) gives 0.25 *
  // 540 = 135 and (1 - 0.75) * 960 = 240.
  ASSERT_EQ(Screen::width, 540);
  ASSERT_EQ(Screen::height, 960);
  DeviceEvents::PushFinger(FingerPhase::Down, 7, {0.25f, 0.75f});
  DeviceEvents::PushFinger(FingerPhase::Down, 9, {0.5f, 0.5f});
  DeviceEvents::PushFinger(FingerPhase::Motion, 7, {0.3f, 0.7f});
  DeviceEvents::PushFinger(FingerPhase::Motion, 3, {0.3f, 0.7f});  // never went down: dropped
  DeviceEvents::PushFinger(FingerPhase::Up, 7, {0.3f, 0.7f});
  DeviceEvents::PushFinger(FingerPhase::Down, 8, {0.9f, 0.1f});  // takes the freed number
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"down 0 @135,240", "down 1 @270,480", "drag 0 @162,288", "up 0 @162,288",
                                   "down 0 @486,864"}));
  // Finger 9 still owns pointer 1, although pointer 0 was freed and reused in the meantime.
  DeviceEvents::PushFinger(FingerPhase::Up, 9, {0.5f, 0.5f});
  DeviceEvents::PushFinger(FingerPhase::Up, 8, {0.9f, 0.1f});
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"up 1 @270,480", "up 0 @486,864"}));
  EXPECT_EQ(EventSystem::Current().pressedCount(), 0u);
}

TEST_F(InputSystemTest, AMouseClickIsDeliveredOnceWhetherOrNotItArrivesAsATouch) {
  // A click as SDL reports it with clicks as touches: the mouse's own events and the touch.
  auto click = [] {
    DeviceEvents::PushMouseButton(true, {54, 96});
    DeviceEvents::PushFinger(FingerPhase::Down, 0, {0.1f, 0.1f}, true);
    DeviceEvents::PushMouseMotion({108, 96}, true);
    DeviceEvents::PushFinger(FingerPhase::Motion, 0, {0.2f, 0.1f}, true);
    DeviceEvents::PushMouseButton(false, {108, 96});
    DeviceEvents::PushFinger(FingerPhase::Up, 0, {0.2f, 0.1f}, true);
  };
  // With this on, the touch carries the click as pointer 0 and the mouse's own events are dropped;
  // using both would press twice. Both describe the same pixel: 0.1 * 540 = 54 and 960 - 96 = 864.
  ASSERT_TRUE(input.mouseClicksAsTouches());
  click();
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"down 0 @54,864", "drag 0 @108,864", "up 0 @108,864"}));

  // Without touches made of clicks the mouse's own events carry the click.
  input.SetMouseClicksAsTouches(false);
  DeviceEvents::PushMouseButton(true, {54, 96});
  DeviceEvents::PushMouseMotion({108, 96}, true);
  DeviceEvents::PushMouseButton(false, {108, 96});
  // Mouse events SDL makes of a touch are never used: the touch itself is.
  DeviceEvents::PushMouseButton(true, {10, 10}, true);
  Pump();
  input.SetMouseClicksAsTouches(true);
  const int mouse = PointerIds::Mouse;
  EXPECT_EQ(probe->Take(), (Events{"down " + std::to_string(mouse) + " @54,864",
                                   "drag " + std::to_string(mouse) + " @108,864",
                                   "up " + std::to_string(mouse) + " @108,864"}));
}

TEST_F(InputSystemTest, HeldDirectionKeysSteerTheStickAndLettingGoOfAllLiftsIt) {
  const std::string stick = std::to_string(PointerIds::Stick);
  DeviceEvents::PushKey(InputKey::W, true);
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"down " + stick + " @270,200", "drag " + stick + " @270,240"}));
  EXPECT_TRUE(input.stick().pressed());

  // Only two of these five changes alter the direction, so only two drags follow. The diagonal
  // lands at 270 + 0.7071 * 50 = 305.4 and 200 + 0.7071 * 40 = 228.3. Once A cancels Right, Up is
  // still held, which gives (270, 240).
  DeviceEvents::PushKey(InputKey::W, true, true);  // key repeat changes nothing
  DeviceEvents::PushKey(InputKey::Right, true);    // up and right: the sum, normalised
  DeviceEvents::PushKey(InputKey::Up, true);       // a second key for the same way counts once
  DeviceEvents::PushKey(InputKey::W, false);
  DeviceEvents::PushKey(InputKey::A, true);        // left and right cancel: held, at the centre
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"drag " + stick + " @305.4,228.3", "drag " + stick + " @270,240"}));

  // Right and A now cancel to zero, yet the stick stays down at its centre: held depends on the
  // keys, not on the direction.
  DeviceEvents::PushKey(InputKey::Up, false);
  DeviceEvents::PushKey(InputKey::Right, false);
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"drag " + stick + " @270,200", "drag " + stick + " @220,200"}));
  // The lift is reported at the last position, with no drag back to the centre first.
  DeviceEvents::PushKey(InputKey::A, false);
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"up " + stick + " @220,200"}));
  EXPECT_FALSE(input.stick().pressed());
}

TEST_F(InputSystemTest, SpaceAndTheGamepadsATapTheStickAndAHeldStickTakesItBack) {
  const std::string stick = std::to_string(PointerIds::Stick);
  const std::string tap = std::to_string(PointerIds::StickTap);
  // A press alone makes the whole tap, down and up at the centre, so the releases add nothing and
  // B is ignored: two taps in all.
  DeviceEvents::PushKey(InputKey::Space, true);
  DeviceEvents::PushKey(InputKey::Space, false);
  DeviceEvents::PushPadButton(3, PadButton::A, true);
  DeviceEvents::PushPadButton(3, PadButton::A, false);
  DeviceEvents::PushPadButton(3, PadButton::B, true);
  Pump();
  const Events oneTap{"down " + tap + " @270,200", "up " + tap + " @270,200"};
  EXPECT_EQ(probe->Take(), (Events{oneTap[0], oneTap[1], oneTap[0], oneTap[1]}));

  // The tap has its own pointer while the stick's stays down. Afterwards the held stick is dragged
  // to the centre and out again, so the element's last event matches D, not the tap.
  DeviceEvents::PushKey(InputKey::D, true);
  DeviceEvents::PushKey(InputKey::Space, true);
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"down " + stick + " @270,200", "drag " + stick + " @320,200", oneTap[0],
                                   oneTap[1], "drag " + stick + " @270,200", "drag " + stick + " @320,200"}));
}

TEST_F(InputSystemTest, TheLeftStickSteersOutsideItsDeadZoneAndComingToRestLifts) {
  const std::string stick = std::to_string(PointerIds::Stick);
  DeviceEvents::PushPadAxis(0, PadAxis::LeftX, 0.2f);  // inside the dead zone
  Pump();
  EXPECT_TRUE(probe->Take().empty());
  DeviceEvents::PushPadAxis(0, PadAxis::LeftX, 0.0f);
  DeviceEvents::PushPadAxis(0, PadAxis::LeftY, -1.0f);  // pushed away: up on the screen
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"down " + stick + " @270,200", "drag " + stick + " @270,240"}));
  // Halfway between the dead zone's edge and full: half the reach.
  DeviceEvents::PushPadAxis(0, PadAxis::LeftY, 0.625f);
  // Keys win over the stick while held.
  DeviceEvents::PushKey(InputKey::Left, true);
  // Positive LeftY points down: (0.625 - 0.25) / (1 - 0.25) = 0.5, so y = 200 - 0.5 * 40 = 180.
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"drag " + stick + " @270,180", "drag " + stick + " @220,200"}));
  // The gamepad's deflection was remembered under the key, so it steers again without a new axis
  // event.
  DeviceEvents::PushKey(InputKey::Left, false);
  DeviceEvents::PushPadAxis(0, PadAxis::LeftY, 0.1f);
  Pump();
  EXPECT_EQ(probe->Take(), (Events{"drag " + stick + " @270,180", "up " + stick + " @270,180"}));
}

TEST_F(InputSystemTest, LosingFocusLiftsWhatIsHeld) {
  DeviceEvents::PushFinger(FingerPhase::Down, 4, {0.5f, 0.5f});
  DeviceEvents::PushKey(InputKey::S, true);
  Pump();
  probe->Take();
  // The lifts come from this call itself, with no Pump, at the last known positions; S had the
  // stick at 200 - 40 = 160.
  input.OnFocusChanged(false);
  EXPECT_EQ(probe->Take(), (Events{"up 0 @270,480", "up " + std::to_string(PointerIds::Stick) + " @270,160"}));
  EXPECT_EQ(EventSystem::Current().pressedCount(), 0u);
  // The finger's own release, when it comes, finds nothing held.
  DeviceEvents::PushFinger(FingerPhase::Up, 4, {0.5f, 0.5f});
  Pump();
  EXPECT_TRUE(probe->Take().empty());
}

TEST_F(InputSystemTest, AnImpulseIsCountedAndRumblesOnlyAGamepadThatCan) {
  // The count lives in Haptics, not in the fixture's engine, so it is cleared before counting.
  Haptics::ResetImpulseCount();
  Haptics::MediumImpulse();
  Haptics::MediumImpulse();
  EXPECT_EQ(Haptics::ImpulseCount(), 2);
  EXPECT_FALSE(input.Rumble(0.5f, 0.5f, 10));  // no gamepad here
}

}  // namespace
}  // namespace engine::inputtest
