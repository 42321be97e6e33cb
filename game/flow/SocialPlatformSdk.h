#pragma once

namespace stonewall {

// Stand-in for the phone platform's social SDK: the game only asks whether it
// is initialised and initialises it once at start-up, with default settings.
class SocialPlatformSdk {
 public:
  static bool IsInitialized() { return initialized; }
  static void Initialize() { initialized = true; }
  static void ResetForTests() { initialized = false; }

 private:
  static inline bool initialized = false;
};

}  // namespace stonewall
