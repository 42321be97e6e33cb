#pragma once
#include <memory>
#include <optional>

#include "app/Options.h"

namespace stonewall::app {

// A run of the game in a page, frame by frame: the page calls Frame once per
// display frame (the engine, the saved data and the devices live in here, off
// main's stack, for as long as the page).
class WebPageRun {
 public:
  explicit WebPageRun(const Options& options);
  ~WebPageRun();
  WebPageRun(const WebPageRun&) = delete;
  WebPageRun& operator=(const WebPageRun&) = delete;

  // Opens the saved data, the content and the window and loads the boot scene;
  // an exit code when the run cannot start (the reason is on stderr).
  std::optional<int> Start();
  // One frame of `step` seconds; false once the run is over (--frames, --matches).
  bool Frame(float step);

 private:
  struct Parts;
  Options options_;
  std::unique_ptr<Parts> parts_;
  long frame_ = 0;
};

}  // namespace stonewall::app
