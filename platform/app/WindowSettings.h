#pragma once
#include <string>

namespace engine {

// Which OpenGL context to ask for. Auto tries 3.3 core first and falls back to
// OpenGL ES 3.0 (the renderer's shaders compile for both).
enum class GlProfile { Auto, Core33, Es30 };

// How the game's window opens: portrait 540x960 by default, resizable and
// high-DPI aware (the drawable may have more pixels than the window has points).
struct WindowSettings {
  std::string title = "Stonewall";
  int width = 540;   // window size in screen points
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  GlProfile profile = GlProfile::Auto;
};

}  // namespace engine
