#pragma once

namespace engine {

// Frame timing, written by the engine at the start of each frame and of each fixed step.
struct Time {
  static inline float deltaTime = 0.0f;          // the current frame's time (the fixed step inside FixedUpdate)
  static inline float fixedDeltaTime = 0.02f;    // length of one physics step
  static inline float time = 0.0f;               // game time up to and including this frame
  static inline double timeAsDouble = 0.0;       // the same, without rounding drift
  static inline double unscaledTimeAsDouble = 0.0;
  static inline float unscaledTime = 0.0f;       // real time at the start of this frame
  static inline float unscaledDeltaTime = 0.0f;
  static inline float fixedTime = 0.0f;          // game time of the current fixed step
  static inline long frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    deltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    time = unscaledTime = unscaledDeltaTime = fixedTime = 0.0f;
    timeAsDouble = unscaledTimeAsDouble = 0.0;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace engine
