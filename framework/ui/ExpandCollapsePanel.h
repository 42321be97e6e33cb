#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace korva {

// A panel that expands and collapses with an animation: expanding grows its size
// and then fades its content in; collapsing fades the content out, hides it and
// then shrinks the size. Requests made while it is switching are ignored.
class ExpandCollapsePanel : public engine::Behaviour {
 public:
  enum class ECPCondition { Expanded = 0, Collapsed = 1, Switching = 2 };
  using Handler = engine::Handler<ECPCondition>;

  engine::Ref<engine::RectTransform> targetTransform;
  engine::Ref<engine::CanvasGroup> contentCanvasGroup;
  ECPCondition startCondition = ECPCondition::Expanded;
  glm::vec2 expandedSize{0.0f};
  glm::vec2 collapsedSize{0.0f};
  float showSizeDuration = 0.5f;
  float hideSizeDuration = 0.5f;
  float showFadeDuration = 0.5f;
  float hideFadeDuration = 0.5f;
  ECPCondition currentCondition = ECPCondition::Expanded;

  void Visit(engine::FieldVisitor& visitor) override;
  // Animates to startCondition (Switching counts as Collapsed) without passing
  // through Switching or telling onStartSwitching; currentCondition keeps its
  // value until that animation ends.
  void Awake() override;

  // Toggles the panel; does nothing while it is switching.
  void SwitchCondition();

  // Told when a switch begins, with the state it goes to.
  void SubscribeOnStartSwitching(Handler handler) { onStartSwitching.Subscribe(std::move(handler)); }
  // Told when an animation has finished, with the state reached.
  void SubscribeOnConditionSwitched(Handler handler) { onConditionSwitched.Subscribe(std::move(handler)); }

 private:
  void Expand();
  void Collapse();
  void FinishWith(ECPCondition condition);
  void SetSize(glm::vec2 size);
  void SetContentActive(bool active);
  // Starting an animation stops the one still running, so that only one of
  // them ever reports its end.
  void Play(engine::TweenHandle animation);

  engine::HandlerList<ECPCondition> onConditionSwitched;
  engine::HandlerList<ECPCondition> onStartSwitching;
  engine::TweenHandle animation;
};

}  // namespace korva
