/*
 * Runs a panel's two animations as tween sequences and reports their progress to subscribers.
 * SwitchCondition marks the panel as switching, starts the opposite sequence and announces the
 * target; the sequence's last callback stores the final state and announces it. Awake starts a
 * sequence directly, without that mark. Both paths go through Play, which keeps a single sequence
 * running.
 */
#include "framework/ui/ExpandCollapsePanel.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(ExpandCollapsePanel)

void ExpandCollapsePanel::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("targetTransform", targetTransform);
  visitor.Field("contentCanvasGroup", contentCanvasGroup);
  visitor.Field("startCondition", startCondition);
  visitor.Field("expandedSize", expandedSize);
  visitor.Field("collapsedSize", collapsedSize);
  visitor.Field("showSizeDuration", showSizeDuration);
  visitor.Field("hideSizeDuration", hideSizeDuration);
  visitor.Field("showFadeDuration", showFadeDuration);
  visitor.Field("hideFadeDuration", hideFadeDuration);
  visitor.Field("currentCondition", currentCondition);
}

void ExpandCollapsePanel::Awake() {
  if (startCondition == ECPCondition::Expanded) {
    Expand();
  } else {
    Collapse();
  }
}

void ExpandCollapsePanel::SwitchCondition() {
  if (currentCondition == ECPCondition::Switching) return;
  // Remembered before the mark overwrites it, since the direction depends on the old state. Only
  // Expanded or Collapsed can get past the test above.
  const ECPCondition previous = currentCondition;
  currentCondition = ECPCondition::Switching;
  if (previous == ECPCondition::Expanded) {
    Collapse();
    // Announced after Collapse has set up its sequence, so handlers run with the new animation
    // already in place.
    onStartSwitching.Invoke(ECPCondition::Collapsed);
  } else {
    Expand();
    onStartSwitching.Invoke(ECPCondition::Expanded);
  }
}

void ExpandCollapsePanel::Expand() {
  engine::Sequence& sequence = engine::Tweens::CreateSequence(this);
  // Blends the size by the tween's value, clamped to keep it between the two sizes: from width 100
  // to 300, a value of 0.25 gives 150.
  sequence.Append(engine::Tweens::Value(
      0.0f, 1.0f, showSizeDuration,
      [this](float v) { SetSize(collapsedSize + (expandedSize - collapsedSize) * std::clamp(v, 0.0f, 1.0f)); }, this));
  // The content is activated only once the panel has its full size, and before the fade that makes
  // it visible.
  sequence.AppendCallback([this] { SetContentActive(true); });
  if (engine::CanvasGroup* group = contentCanvasGroup.Get()) {
    sequence.Append(engine::Tweens::ToFade([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                           1.0f, showFadeDuration, *group));
  } else {
    // Without a canvas group an equal pause takes the fade's place, so the end is reported after
    // the same time.
    sequence.AppendInterval(showFadeDuration);
  }
  sequence.AppendCallback([this] { FinishWith(ECPCondition::Expanded); });
  Play(sequence);
}

void ExpandCollapsePanel::Collapse() {
  engine::Sequence& sequence = engine::Tweens::CreateSequence(this);
  if (engine::CanvasGroup* group = contentCanvasGroup.Get()) {
    sequence.Append(engine::Tweens::ToFade([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                           0.0f, hideFadeDuration, *group));
  } else {
    sequence.AppendInterval(hideFadeDuration);
  }
  // Deactivated after the fade out and before the shrinking, so the content is not seen in a panel
  // too small for it.
  sequence.AppendCallback([this] { SetContentActive(false); });
  sequence.Append(engine::Tweens::Value(
      0.0f, 1.0f, hideSizeDuration,
      [this](float v) { SetSize(expandedSize + (collapsedSize - expandedSize) * std::clamp(v, 0.0f, 1.0f)); }, this));
  sequence.AppendCallback([this] { FinishWith(ECPCondition::Collapsed); });
  Play(sequence);
}

void ExpandCollapsePanel::FinishWith(ECPCondition condition) {
  // Stored before the handlers run, so that one of them may call SwitchCondition without being
  // turned away as still switching.
  currentCondition = condition;
  onConditionSwitched.Invoke(condition);
}

void ExpandCollapsePanel::SetSize(glm::vec2 size) {
  if (engine::RectTransform* target = targetTransform.Get()) target->SetSizeDelta(size);
}

void ExpandCollapsePanel::SetContentActive(bool active) {
  if (engine::CanvasGroup* group = contentCanvasGroup.Get()) group->gameObject().SetActive(active);
}

void ExpandCollapsePanel::Play(engine::TweenHandle next) {
  // A switch may be accepted while the animation from Awake still runs, as that one does not set
  // Switching. Without this stop both sequences would change the size and each report an end.
  animation.Kill();
  animation = next;
}

}  // namespace korva
