#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/app/WindowSettings.h"

namespace engine {

class WindowListener;

// The game's SDL window with its OpenGL context (current on the main thread
// while the window is open). With no display, SDL's offscreen driver renders
// the same frames through EGL: that is picked when SDL_VIDEODRIVER says so, or
// when the default driver cannot start.
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False (with the reason in the log) when no window or no GL context could be made.
  bool Open(const WindowSettings& settings);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // True when the context is OpenGL ES rather than desktop core.
  bool isGles() const { return gles_; }
  // "x11", "wayland", "offscreen", ...
  const std::string& videoDriver() const { return videoDriver_; }
  // SDL's number for the window (0 while closed), as its window events carry it.
  unsigned int id() const;
  glm::ivec2 windowSize() const;    // screen points
  glm::ivec2 drawableSize() const;  // pixels
  void SetSize(int width, int height);

  void MakeCurrent();
  void SwapBuffers();

  // Delivers the pending events to the listeners, in the order they arrived.
  void PumpEvents();
  // Listeners are not owned; remove one before it goes away.
  void AddListener(WindowListener& listener);
  void RemoveListener(WindowListener& listener);
  // Set once a quit request has been pumped.
  bool quitRequested() const { return quitRequested_; }
  // False while minimised or hidden.
  bool shown() const { return shown_; }
  // Posts a quit request, delivered by the next PumpEvents like the user's own.
  void RequestQuit();

 private:
  bool CreateWindowAndContext(const WindowSettings& settings, bool gles);

  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool videoInitialised_ = false;
  bool gles_ = false;
  bool quitRequested_ = false;
  bool shown_ = true;
  std::string videoDriver_;
  std::vector<WindowListener*> listeners_;
};

}  // namespace engine
