#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace korva {

// A second placement of a UI element for screens wider than tall. The element's
// own placement (as the template sets it) is the portrait one; whenever the
// screen turns, the element takes the other, so a rotation or a resized window
// lays the screen out again.
class LandscapeLayout : public engine::Behaviour {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  float scale = 1.0f;  // uniform scale of the element in landscape

  void Visit(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  bool Landscape() const { return landscape; }
  static bool ScreenIsLandscape();

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float scale;
  };
  void Apply(bool toLandscape);

  Placement portrait{};
  bool landscape = false;
};

}  // namespace korva
