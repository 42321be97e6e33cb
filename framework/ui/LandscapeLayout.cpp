/*
 * Switches a rectangle between two placements as the screen's shape changes. Awake records the
 * placement it finds as the portrait one, while the landscape one comes from the content fields.
 * OnEnable and Update compare the screen with the layout last applied and call Apply only when
 * they differ.
 */
#include "framework/ui/LandscapeLayout.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(LandscapeLayout);

void LandscapeLayout::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("anchorMin", anchorMin);
  visitor.Field("anchorMax", anchorMax);
  visitor.Field("pivot", pivot);
  visitor.Field("anchoredPosition", anchoredPosition);
  visitor.Field("sizeDelta", sizeDelta);
  visitor.Field("scale", scale);
}

// A square screen counts as portrait: 1920 by 1080 is landscape, 1000 by 1000 is not.
bool LandscapeLayout::ScreenIsLandscape() { return engine::Screen::width > engine::Screen::height; }

void LandscapeLayout::Awake() {
  const engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Must be taken before the first Apply, which overwrites these values. Only the x scale is kept,
  // and it later serves all three axes.
  portrait = {rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(), rect->sizeDelta(),
              transform().localScale().x};
}

void LandscapeLayout::OnEnable() {
  if (ScreenIsLandscape() != landscape) Apply(!landscape);
}

void LandscapeLayout::Update() {
  if (ScreenIsLandscape() != landscape) Apply(!landscape);
}

void LandscapeLayout::Apply(bool toLandscape) {
  engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Recorded only once a rectangle is found; without one the mismatch remains and the next Update
  // tries again.
  landscape = toLandscape;
  const Placement wanted = toLandscape ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale}
                                       : portrait;
  rect->SetAnchorMin(wanted.anchorMin);
  rect->SetAnchorMax(wanted.anchorMax);
  rect->SetPivot(wanted.pivot);
  rect->SetAnchoredPosition(wanted.anchoredPosition);
  rect->SetSizeDelta(wanted.sizeDelta);
  transform().SetLocalScale(glm::vec3(wanted.scale));
}

}  // namespace korva
