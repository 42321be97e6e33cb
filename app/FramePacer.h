#pragma once
#include <chrono>

#include "app/Options.h"

namespace stonewall::app {

// How long each frame steps and when the next one may start. Headless runs and
// runs given --dt step by the fixed frame time; a window otherwise steps by the
// real time gone since the last frame. A window draws at most one frame per
// frame time, also where there is no vsync (offscreen).
class FramePacer {
 public:
  explicit FramePacer(const Options& options);

  // The time step of the frame about to run.
  float NextStep();
  // Sleeps until the next frame is due (a headless run never waits); returns
  // how long it slept, which is no part of a frame's work.
  std::chrono::steady_clock::duration WaitForNextFrame();

 private:
  using Clock = std::chrono::steady_clock;

  float frameTime_;
  bool realTime_;
  bool paced_;
  Clock::duration frameDuration_;
  Clock::time_point lastFrame_;
  Clock::time_point nextFrame_;
};

}  // namespace stonewall::app
