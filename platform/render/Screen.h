#pragma once

namespace engine {

// The size of the picture the game draws, in pixels. The renderer writes the
// window's drawable size here every frame; headless runs keep what the app set
// (its --size), so screen-space maths answers the same with or without a window.
struct Screen {
  static inline int width = 540;
  static inline int height = 960;
};

}  // namespace engine
