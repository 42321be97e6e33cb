#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace korva {

// An element that follows the finger: half transparent while held, moved by each
// drag's movement in screen pixels (not corrected for the canvas scale).
class DraggableObject : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
 public:
  static constexpr float HeldAlpha = 0.5f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  // Its own rectangle transform, found when it starts.
  engine::Ref<engine::RectTransform> target;

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace korva
