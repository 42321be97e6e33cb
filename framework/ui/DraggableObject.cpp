/*
 * Moves its own rectangle by each drag's delta and dims its canvas group between pointer down and
 * pointer up. Start has to run before a drag can move anything, since it finds the rectangle; a
 * missing rectangle or group is skipped.
 */
#include "framework/ui/DraggableObject.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(DraggableObject)

void DraggableObject::Visit(engine::FieldVisitor& visitor) { visitor.Field("canvasGroup", canvasGroup); }

void DraggableObject::Start() { target.Reset(gameObject().GetComponent<engine::RectTransform>()); }

void DraggableObject::OnPointerDown(const engine::PointerEventData&) { SetAlpha(HeldAlpha); }

void DraggableObject::OnDrag(const engine::PointerEventData& eventData) {
  // From (10, 20), a delta of (3, -2) leads to (13, 18).
  if (engine::RectTransform* rect = target.Get()) rect->SetAnchoredPosition(rect->anchoredPosition() + eventData.delta);
}

void DraggableObject::OnPointerUp(const engine::PointerEventData&) { SetAlpha(1.0f); }

void DraggableObject::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

}  // namespace korva
