#pragma once
#include "platform/core/Component.h"

namespace engine {

// Settings shared by a UI subtree: its opacity (multiplied with every group above
// it, down to each graphic's colour), whether its buttons and sliders respond, and
// whether its graphics catch pointers at all (when not, pointers fall through to
// what lies below).
class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Visit(FieldVisitor& visitor) override;

  // The product of the alphas of the enabled groups on this object and above it.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on the object or above it turns interaction off.
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
