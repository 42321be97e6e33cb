#include "platform/ui/CanvasRegistry.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MainCameraProjection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFrame.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The main camera's view from the start, so that world-space canvases show and
// take pointers in every run, windowed or headless, whichever camera is main.
CanvasRegistry::CanvasRegistry() : engine_(&Engine::Current()), worldToScreen_(MainCameraWorldToScreen) {
  layoutHook_ = engine_->AddPhaseHook(FramePhase::Cameras, [this] { LayoutAll(UIScreenSize()); });
}

CanvasRegistry::~CanvasRegistry() { engine_->RemovePhaseHook(layoutHook_); }

namespace {

// The layout part of a canvas walk (WalkCanvas), without the frames, looks and
// visits that drawing and pointers need: the same elements get the same rectangles.
void LayoutBelow(const GameObject& object, const Rect& rect) {
  for (const auto& child : object.children()) {
    if (!child->activeSelf() || child->IsDestroyed()) continue;
    RectTransform* own = child->GetComponent<RectTransform>();
    // A plain object passes its parent's rectangle on.
    LayoutBelow(*child, own ? own->Layout(rect) : rect);
  }
}

}  // namespace

void CanvasRegistry::LayoutAll(glm::vec2 screenSize) {
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas& canvas = *canvases_[i];
    if (!canvas.isRootCanvas() || !canvas.gameObject().activeInHierarchy()) continue;
    canvas.PlaceOnScreen(screenSize);
    LayoutBelow(canvas.gameObject(), canvas.RootRect(screenSize));
  }
}

void CanvasRegistry::Add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

bool CanvasRegistry::PlacementOf(const Canvas& canvas, std::size_t enableIndex, Placement& placement) const {
  placement = Placement{};
  placement.sortingOrder = canvas.sortingOrder;
  placement.enableIndex = enableIndex;
  if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) return true;
  placement.screenSpace = false;
  glm::vec3 screen;
  if (!canvas.WorldToScreenPoint(canvas.transform().position(), screen)) return false;
  placement.depth = screen.z;
  return true;
}

// True when a draws before (behind) b.
bool CanvasRegistry::DrawsBefore(const Placement& a, const Placement& b) {
  if (a.screenSpace != b.screenSpace) return !a.screenSpace;
  if (!a.screenSpace && a.depth != b.depth) return a.depth > b.depth;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  return a.enableIndex < b.enableIndex;
}

const std::vector<Canvas*>& CanvasRegistry::DrawOrder() {
  sorting_.clear();
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    if (!canvas->isRootCanvas()) continue;
    Placement placement;
    if (PlacementOf(*canvas, i, placement)) sorting_.emplace_back(placement, canvas);
  }
  std::sort(sorting_.begin(), sorting_.end(),
            [](const auto& a, const auto& b) { return DrawsBefore(a.first, b.first); });
  drawOrder_.clear();
  for (const auto& entry : sorting_) drawOrder_.push_back(entry.second);
  return drawOrder_;
}

}  // namespace engine
