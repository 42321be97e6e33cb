#pragma once
#include <glm/glm.hpp>

#include "platform/ui/UIFrame.h"

namespace engine {

class Canvas;
class GameObject;

// One active element met on a walk of a canvas, with what it inherits.
struct UINode {
  GameObject* object = nullptr;
  UIFrame frame;
  float alpha = 1.0f;           // the product of the canvas groups' alphas down to here
  bool blocksRaycasts = true;   // no group down to here lets pointers through
  bool interactable = true;     // no group down to here turns interaction off
  int depth = 0;                // the element's place in the canvas's draw order
};

class UINodeVisitor {
 public:
  virtual ~UINodeVisitor() = default;
  virtual void VisitNode(const UINode& node) = 0;
};

// Lays out an outermost canvas for a screen of that size and visits its active
// elements in draw order: parents before children, later siblings after earlier
// ones (so over them). A pressed button's look (its scale) is part of its frame.
void WalkCanvas(Canvas& canvas, glm::vec2 screenSize, UINodeVisitor& visitor);

}  // namespace engine
