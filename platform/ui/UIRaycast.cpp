/*
 * Finds the graphics under a screen point by walking the canvases as drawing does. The canvases
 * are taken from the last drawn to the first, while WalkCanvas reports the elements of each from
 * back to front. RaycastUI therefore turns round each canvas's share of the hits once its walk is
 * done.
 */
#include "platform/ui/UIRaycast.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIPlaneMapping.h"
#include "platform/ui/UITreeWalk.h"

namespace engine {
namespace {

class HitCollector : public UINodeVisitor {
 public:
  HitCollector(glm::vec2 screen, std::vector<RaycastResult>& hits) : screen_(screen), hits_(hits) {}

  void VisitNode(const UINode& node) override {
    if (!node.blocksRaycasts) return;
    bool mapped = false, inside = false;
    glm::vec2 local{0.0f};
    float distance = 0.0f;
    for (const auto& component : node.object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || graphic->IsDestroyed() || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
      // The point is mapped once per node and only when a graphic needs it; the node's other
      // graphics share the result.
      if (!mapped) {
        mapped = true;
        inside = UIScreenToLocal(node.frame, screen_, local, &distance) && node.frame.rect.Contains(local);
      }
      if (!inside) return;
      RaycastResult hit;
      hit.gameObject = node.object;
      hit.graphic = graphic;
      hit.canvas = node.frame.canvas;
      hit.distance = distance;
      hit.depth = node.depth;
      hit.screenPosition = screen_;
      hit.localPosition = local;
      hits_.push_back(hit);
    }
  }

 private:
  glm::vec2 screen_;
  std::vector<RaycastResult>& hits_;
};

}  // namespace

void RaycastUI(CanvasRegistry& registry, glm::vec2 screenSize, glm::vec2 screen, std::vector<RaycastResult>& hits) {
  const std::vector<Canvas*>& order = registry.DrawOrder();
  HitCollector collector(screen, hits);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const std::size_t first = hits.size();
    WalkCanvas(**it, screenSize, collector);
    // Only this canvas's hits are reversed: with X found earlier and A drawn before B, X A B
    // becomes X B A.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
  }
}

}  // namespace engine
