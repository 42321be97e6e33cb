/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into calls on registered
 * listeners. Open starts the video subsystem, then tries a core context and an ES context as the
 * profile allows; a failure after video has started goes through Close, which undoes whatever was
 * reached. The size, id, buffer and context calls do nothing, or give zero, while no window is
 * held. PumpEvents is where listeners hear of anything: RequestQuit only queues an event for it.
 * The listener list and the shown state belong to the object rather than to one opening, so Close
 * leaves both alone.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/app/DriverAllocations.h"
#include "platform/app/WindowListener.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// The members hold the SDL handles as void*, which keeps SDL's types out of the header; window
// calls get the real type back here.
SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

// A variable that is set but empty counts as no display: DISPLAY="" with WAYLAND_DISPLAY unset
// gives false.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(variable); value && *value) return true;
  }
  return false;
}

// SDL counts subsystem starts, so a true result has to be matched by one SDL_QuitSubSystem, which
// Close makes. A false result leaves nothing to undo.
bool StartVideo() {
  // Without a display a window would play unseen: the offscreen driver is only
  // used when SDL_VIDEODRIVER asks for it.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && !HasDisplay()) {
    Log::Error("window: no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  Log::Error(std::string("window: SDL video could not start: ") + SDL_GetError());
  return false;
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowSettings& settings) {
  // Opening again replaces the old window and context and gives back the earlier video start, so
  // the starts do not pile up.
  Close();
  const DriverAllocations driver;
  if (!StartVideo()) return false;
  // Set before anything else can fail, since Close quits the video subsystem only when this flag
  // is true.
  videoInitialised_ = true;
  if (const char* driver = SDL_GetCurrentVideoDriver()) videoDriver_ = driver;

  // Auto makes both flags true, Core33 leaves only tryCore and Es30 only tryEs. Core goes first,
  // so ES is reached under Auto only after core has failed.
  const bool tryCore = settings.profile != GlProfile::Es30;
  const bool tryEs = settings.profile != GlProfile::Core33;
  bool made = tryCore && CreateWindowAndContext(settings, false);
  if (!made && tryEs) made = CreateWindowAndContext(settings, true);
  if (!made) {
    Close();
    return false;
  }
  // The swap interval applies to the current context, so this has to follow the context's
  // creation, which also makes it current.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  quitRequested_ = false;
  const glm::ivec2 pixels = drawableSize();
  Log::Info("window: " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " pixels, " +
            (gles_ ? "OpenGL ES" : "OpenGL core") + " on " + videoDriver_);
  return true;
}

// Makes one attempt at one kind of context. The members are written only once both window and
// context exist, so a failed attempt leaves them untouched and Open can try the other kind.
bool SdlWindow::CreateWindowAndContext(const WindowSettings& settings, bool gles) {
  // Attributes are global to SDL and outlast a failed attempt; the reset makes the second attempt
  // start from the defaults. They must all be set before SDL_CreateWindow, as the window's pixel
  // format is chosen from them, which is also why each attempt gets a window of its own.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The renderer can draw straight into the window, which then needs a depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  // Sizes below 1 are raised to 1, so a width of 0 asks for a window one point wide.
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, settings.width), std::max(1, settings.height), flags);
  const char* kind = gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (!window) {
    Log::Warning(std::string("window: no window for ") + kind + ": " + SDL_GetError());
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Warning(std::string("window: no ") + kind + " context: " + SDL_GetError());
    SDL_DestroyWindow(window);
    return false;
  }
  window_ = window;
  context_ = context;
  gles_ = gles;
  return true;
}

// Tears down in the reverse order of creation: the context needs its window, and both need the
// video subsystem. Each handle is tested and then cleared, so calling this twice, or after a
// half-finished Open, does nothing more.
void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(AsWindow(window_));
  context_ = nullptr;
  window_ = nullptr;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised_ = false;
}

glm::ivec2 SdlWindow::windowSize() const {
  glm::ivec2 size(0);
  if (window_) SDL_GetWindowSize(AsWindow(window_), &size.x, &size.y);
  return size;
}

// Differs from windowSize on a high-DPI screen: at a scale of 2, a 540x960 window has a 1080x1920
// drawable. Viewports need this one.
glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 size(0);
  if (window_) SDL_GL_GetDrawableSize(AsWindow(window_), &size.x, &size.y);
  return size;
}

void SdlWindow::SetSize(int width, int height) {
  if (window_) SDL_SetWindowSize(AsWindow(window_), std::max(1, width), std::max(1, height));
}

unsigned int SdlWindow::id() const { return window_ ? SDL_GetWindowID(AsWindow(window_)) : 0; }

void SdlWindow::MakeCurrent() {
  if (window_) SDL_GL_MakeCurrent(AsWindow(window_), static_cast<SDL_GLContext>(context_));
}

void SdlWindow::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(AsWindow(window_));
}

// The list is not checked for duplicates: a listener added twice is called twice for each event,
// and one RemoveListener takes out both entries.
void SdlWindow::AddListener(WindowListener& listener) { listeners_.push_back(&listener); }

void SdlWindow::RemoveListener(WindowListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

// Goes through SDL's queue rather than setting the flag, so listeners see the request in its turn
// among the other events, and no callback runs inside this call.
void SdlWindow::RequestQuit() {
  if (!videoInitialised_) return;
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// Empties the queue, including events that listeners post while it runs. For each event OnRawEvent
// comes first, then the specific callback if there is one.
void SdlWindow::PumpEvents() {
  if (!videoInitialised_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A listener may remove another (or itself) while events are delivered.
    const std::vector<WindowListener*> snapshot = listeners_;
    auto each = [&](auto&& call) {
      for (WindowListener* listener : snapshot) {
        // The snapshot keeps the iteration valid while listeners_ changes; this lookup skips a
        // listener removed since the snapshot was taken, whose pointer may already dangle. One
        // added during an event first hears the next event.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) call(*listener);
      }
    };
    // Minimised and hidden come one after the other (and restored and shown): told once.
    auto setShown = [&](bool shown) {
      if (shown_ == shown) return;
      shown_ = shown;
      each([shown](WindowListener& l) { l.OnShownChanged(shown); });
    };
    each([&](WindowListener& l) { l.OnRawEvent(&event); });
    switch (event.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        each([](WindowListener& l) { l.OnQuitRequested(); });
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        // Going to the background takes focus away before hiding, and coming back shows before
        // giving focus: a listener is never told it has focus while hidden by this pair.
        each([](WindowListener& l) { l.OnFocusChanged(false); });
        setShown(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setShown(true);
        each([](WindowListener& l) { l.OnFocusChanged(true); });
        break;
      case SDL_WINDOWEVENT:
        // Window events of other windows stop here, though OnRawEvent has already seen them. The
        // window is tested again for each event because a listener may have closed it.
        if (!window_ || event.window.windowID != SDL_GetWindowID(AsWindow(window_))) break;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          each([](WindowListener& l) { l.OnFocusChanged(true); });
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          each([](WindowListener& l) { l.OnFocusChanged(false); });
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The event itself carries the size in window points, so the pixel size is asked for
          // afresh. SDL sends this event for SetSize as well as for the user's own resizing.
          const glm::ivec2 pixels = drawableSize();
          each([&](WindowListener& l) { l.OnResized(pixels.x, pixels.y); });
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
          setShown(false);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          setShown(true);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
