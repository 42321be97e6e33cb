#pragma once

namespace engine {

// Pointer identities as the input hands them to the UI event system. Fingers take
// the lowest free numbers from 0 while they are down; the others never collide.
struct PointerIds {
  static constexpr int FirstFinger = 0;
  static constexpr int Mouse = -1;        // the left button, when clicks do not arrive as touches
  static constexpr int Stick = 1000;      // keys and gamepad sticks steering the on-screen stick
  static constexpr int StickTap = 1001;   // Space and the gamepad's A tapping it
};

}  // namespace engine
