/*
 * Visits a canvas's elements depth first, handing each one its frame and the state inherited from
 * above. WalkCanvas seeds the root node from the canvas, and Walk then applies an object's own
 * components, calls the visitor and descends to the children. Drawing and raycasting share this
 * walk, so both see the same frames and order.
 */
#include "platform/ui/UITreeWalk.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct Walk {
  UINodeVisitor& visitor;
  int depth = 0;

  void Visit(GameObject& object, UINode& node) {
    for (const auto& component : object.components()) {
      Component* c = component.get();
      if (c->IsDestroyed()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        if (!group->enabled()) continue;
        // Clamping keeps the product within 0 to 1; groups of 0.5 and 0.5 give 0.25.
        node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        node.interactable = node.interactable && group->interactable;
      } else if (auto* button = dynamic_cast<Button*>(c)) {
        const float scale = button->isActiveAndEnabled() ? button->visualScale() : 1.0f;
        // Multiplied on the right, the scale works about the element's own origin, and the
        // children inherit it through toWorld.
        if (scale != 1.0f) node.frame.toWorld = glm::scale(node.frame.toWorld, glm::vec3(scale, scale, 1.0f));
      }
    }
    node.object = &object;
    // Numbered as visited: a root is 0, its first child 1, that child's child 2, the root's second
    // child 3.
    node.depth = depth++;
    visitor.VisitNode(node);
    for (const auto& child : object.children()) {
      if (!child->activeSelf() || child->IsDestroyed()) continue;
      // Each child gets a copy, so what its groups and buttons change does not reach its siblings.
      UINode below = node;
      Transform& t = child->transform();
      if (RectTransform* rect = child->GetComponent<RectTransform>()) {
        below.frame.rect = rect->Layout(node.frame.rect);
      }
      // A plain object passes its parent's rectangle on.
      below.frame.toWorld = node.frame.toWorld * UILocalMatrix(t, glm::vec2(t.localPosition()));
      Visit(*child, below);
    }
  }
};

}  // namespace

void WalkCanvas(Canvas& canvas, glm::vec2 screenSize, UINodeVisitor& visitor) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  canvas.PlaceOnScreen(screenSize);
  UINode node;
  node.frame.canvas = &canvas;
  node.frame.rect = canvas.RootRect(screenSize);
  node.frame.toWorld = canvas.RootMatrix(screenSize);
  Walk walk{visitor};
  walk.Visit(root, node);
}

}  // namespace engine
