#pragma once

namespace engine {

// Receives what the window's event pump delivers. Override what you need.
//
// OnRawEvent sees every event first, as a pointer to the SDL_Event itself: only
// platform .cpp files (the input module) may include SDL and cast it back
// (`static_cast<const SDL_Event*>(event)`); the pointer is valid during the call.
class WindowListener {
 public:
  virtual ~WindowListener() = default;

  virtual void OnRawEvent(const void* /*sdlEvent*/) {}
  // The user closed the window (or the system asked the app to end).
  virtual void OnQuitRequested() {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  // The window was minimised or hidden (false), or is shown again (true); a
  // phone's app going to the background and coming back counts the same.
  virtual void OnShownChanged(bool /*shown*/) {}
  // New drawable size in pixels.
  virtual void OnResized(int /*pixelWidth*/, int /*pixelHeight*/) {}
};

}  // namespace engine
