#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/debug/DebugOverlay.h"

namespace engine {

class Renderer;

// The engine module that draws debug panels with Dear ImGui over the game:
//
//   auto& overlay = engine.Module<ImGuiOverlay>();
//   if (overlay.Attach(renderer)) overlay.AddPanel([](DebugOverlay& ui) { ... });
//
// Attach needs the renderer's window: it starts ImGui on the window's SDL window
// and GL context, feeds it the window's events, and draws the panels every frame
// in the renderer's overlay hook (after the scene, before the frame is shown).
// Until then nothing is made, fed or drawn: headless runs never attach. If the
// window closes first, the overlay lets go of it and is detached.
class ImGuiOverlay {
 public:
  using Panel = std::function<void(DebugOverlay&)>;

  ImGuiOverlay();
  ~ImGuiOverlay();
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  // False (the reason in the log) without a window, or when ImGui's SDL or GL
  // side does not start.
  bool Attach(Renderer& renderer);
  void Detach();
  bool attached() const;

  // Panels draw in the order they were added, each frame while attached. A
  // panel may add and remove panels, but not attach or detach the overlay.
  int AddPanel(Panel panel);
  void RemovePanel(int id);

  // One frame of panels, now (the renderer's overlay hook runs this).
  void DrawFrame();

  // True while the pointer is over a panel or dragging one of its widgets:
  // the game should leave such presses to the panel.
  bool wantsPointer() const;
  // The last frame: vertices ImGui drew, and whether GL reported no error.
  int lastFrameVertices() const { return lastFrameVertices_; }
  bool lastFrameOk() const { return lastFrameOk_; }

 private:
  class EventFeeder;
  struct Session;

  void Release();

  std::unique_ptr<Session> session_;
  struct PanelEntry {
    int id;
    Panel draw;
  };
  std::vector<PanelEntry> panels_;
  int nextPanelId_ = 1;
  int lastFrameVertices_ = 0;
  bool lastFrameOk_ = true;
};

}  // namespace engine
