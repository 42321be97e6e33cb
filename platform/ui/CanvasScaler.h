#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// Scales a screen-space canvas with the screen: a canvas laid out for the
// reference resolution keeps its proportions on other screens. The scale blends
// the width ratio and the height ratio in log space: matchWidthOrHeight 0 follows
// the width, 1 the height, 0.5 halfway.
class CanvasScaler : public Behaviour {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;

  void Visit(FieldVisitor& visitor) override;

  // Screen pixels per canvas unit on a screen of that size (1 for an empty screen).
  float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace engine
