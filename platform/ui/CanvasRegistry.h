#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;

class Engine;

// The enabled canvases of an engine, and how world-space canvases are seen. An
// engine module: Engine::Current().Module<CanvasRegistry>(). Once a frame, after
// LateUpdate (with the cameras), it lays every canvas out for the current screen,
// so that the Transforms of UI elements read right with or without a renderer.
class CanvasRegistry {
 public:
  CanvasRegistry();
  ~CanvasRegistry();
  CanvasRegistry(const CanvasRegistry&) = delete;
  CanvasRegistry& operator=(const CanvasRegistry&) = delete;

  // World point to screen pixels from the lower-left corner, z the depth in front of
  // the camera (0 or less: not in front). A registry starts with the main camera's
  // (MainCameraWorldToScreen), headless too; SetWorldToScreen replaces it.
  using WorldToScreenFunction = std::function<glm::vec3(const glm::vec3& world)>;

  // Canvases enter when enabled and leave when disabled.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  // Enabled canvases, in the order they were enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // The enabled outermost canvases back to front: the world-space ones in view from
  // far to near (by their pivots' depth), then the screen-space ones by sortingOrder
  // (equal orders: the one enabled later in front). Valid until the next call.
  const std::vector<Canvas*>& DrawOrder();
  // Lays out every enabled outermost canvas for a screen of that size.
  void LayoutAll(glm::vec2 screenSize);

  void SetWorldToScreen(WorldToScreenFunction function) { worldToScreen_ = std::move(function); }
  bool HasWorldToScreen() const { return static_cast<bool>(worldToScreen_); }
  glm::vec3 WorldToScreen(const glm::vec3& world) const { return worldToScreen_(world); }

 private:
  struct Placement {
    bool screenSpace = true;
    float depth = 0.0f;
    int sortingOrder = 0;
    std::size_t enableIndex = 0;
  };
  // False for a world-space canvas that cannot be seen.
  bool PlacementOf(const Canvas& canvas, std::size_t enableIndex, Placement& placement) const;
  static bool DrawsBefore(const Placement& a, const Placement& b);

  Engine* engine_;
  int layoutHook_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<Placement, Canvas*>> sorting_;
  std::vector<Canvas*> drawOrder_;
  WorldToScreenFunction worldToScreen_;
};

}  // namespace engine
