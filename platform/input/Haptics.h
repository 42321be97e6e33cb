#pragma once

namespace engine {

// Short vibrations. On a desktop the gamepad rumbles when it can; elsewhere
// nothing moves. Every impulse is counted, so tests can see it was asked for.
class Haptics {
 public:
  Haptics() = delete;

  static void MediumImpulse();
  static int ImpulseCount();
  static void ResetImpulseCount();
};

}  // namespace engine
