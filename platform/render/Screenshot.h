#pragma once
#include <string>

namespace engine {

struct FramePixels;

// A PNG the renderer writes of one frame: frame N counts from 1 like
// Time::frameCount; kLastFrame asks for whichever frame is drawn last.
struct ScreenshotRequest {
  static constexpr long kLastFrame = -1;
  std::string path;
  long frame = kLastFrame;
};

// Writes the picture as an RGB PNG; false (with the reason in the log) on failure.
bool WritePng(const std::string& path, const FramePixels& pixels);

}  // namespace engine
