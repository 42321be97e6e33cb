#pragma once

namespace engine {

// How a canvas is shown. Content stores the number.
enum class RenderMode {
  ScreenSpaceOverlay = 0,  // over everything, in screen pixels divided by the scale factor
  WorldSpace = 1,          // a plane in the world (labels above characters), seen through the camera
};

}  // namespace engine
