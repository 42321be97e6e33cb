#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <typeinfo>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Visit(FieldVisitor& visitor) {
  visitor.Field("alpha", alpha);
  visitor.Field("interactable", interactable);
  visitor.Field("blocksRaycasts", blocksRaycasts);
}

namespace {

// Each enabled group on the object and above it, without gathering them.
template <typename Fn>
void ForEachGroupAbove(const GameObject& object, Fn&& fn) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const auto& component : o->components()) {
      // Asked for every button and graphic each frame: an exact type test, not a dynamic_cast.
      const Component& candidate = *component;
      if (typeid(candidate) != typeid(CanvasGroup)) continue;
      const auto& group = static_cast<const CanvasGroup&>(candidate);
      if (!group.IsDestroyed() && group.enabled()) fn(group);
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float product = 1.0f;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { product *= std::clamp(group.alpha, 0.0f, 1.0f); });
  return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
  return allowed;
}

}  // namespace engine
