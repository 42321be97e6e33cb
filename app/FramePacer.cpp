/*
 * Gives the frame loop its time step and its pause, using two separate marks: lastFrame_ measures
 * the real time gone, nextFrame_ is the deadline to sleep until.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace stonewall::app {

FramePacer::FramePacer(const Options& options)
    : frameTime_(options.frameTime),
      realTime_(!options.headless && !options.frameTimeGiven),
      paced_(!options.headless),
      frameDuration_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.frameTime))),
      lastFrame_(Clock::now()),
      nextFrame_(lastFrame_) {}

float FramePacer::NextStep() {
  if (!realTime_) return frameTime_;
  const auto now = Clock::now();
  // A stall (a dragged window, a debugger) must not become one giant step.
  const float step = std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 0.001f, 0.1f);
  lastFrame_ = now;
  return step;
}

FramePacer::Clock::duration FramePacer::WaitForNextFrame() {
  if (!paced_) return Clock::duration::zero();
  // Counting on from the old deadline keeps small oversleeps from adding up. The lower bound
  // limits catching up: with 16 ms frames, a 500 ms stall puts the deadline at now minus 16 ms,
  // not hundreds of milliseconds back.
  nextFrame_ = std::max(nextFrame_ + frameDuration_, Clock::now() - frameDuration_);
  const auto sleepStart = Clock::now();
  std::this_thread::sleep_until(nextFrame_);
  return Clock::now() - sleepStart;
}

}  // namespace stonewall::app
