/*
 * Turns a button's object path into the screen point where a tap would reach it, and tells what a
 * press at a given point would land on. The search drops buttons by path, state, alpha and
 * rectangle first, and asks the event system for a raycast only for those that are left. Nothing
 * is remembered between calls, so an answer holds for that moment only, and a caller that waits
 * before tapping has to ask again.
 */
#include "app/AutopilotButtons.h"

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace stonewall::app {
namespace {
// A button fading in is not pressed until it is plainly there.
constexpr float kVisibleAlpha = 0.9f;

// Whether the object's path ends with `path` ("Sides/Survivor/Button" matches the
// object "Button" under "Survivor" under "Sides").
bool PathEndsWith(const engine::GameObject& object, std::string_view path) {
  // Compares from the last name upwards: "Button" with the object, "Survivor" with its parent,
  // "Sides" with the one above. Running out of parents before names is a mismatch.
  const engine::GameObject* at = &object;
  while (!path.empty()) {
    if (!at) return false;
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->name() != last) return false;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    at = at->parent();
  }
  return true;
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}
}  // namespace

bool TopmostAt(glm::vec2 point, const engine::GameObject& object) {
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Current().RaycastAll(point, hits);
  // The front hit may be a child of the button, such as a label, so the walk goes up from the hit.
  return !hits.empty() && IsUnder(hits.front().gameObject, object);
}

bool FindButtonToTap(const std::string& name, glm::vec2& point) {
  if (!engine::Engine::HasCurrent()) return false;
  for (engine::Button* button : engine::Engine::Current().FindObjectsOfType<engine::Button>()) {
    const engine::GameObject& object = button->gameObject();
    if (!PathEndsWith(object, name) || !button->IsInteractable()) continue;
    if (engine::CanvasGroup::EffectiveAlpha(object) < kVisibleAlpha) continue;
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Rect area = rect->screenRect();
    if (area.width <= 0.0f || area.height <= 0.0f) continue;
    const glm::vec2 centre = area.center();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= static_cast<float>(engine::Screen::width) ||
        centre.y >= static_cast<float>(engine::Screen::height)) {
      continue;
    }
    if (!TopmostAt(centre, object)) continue;
    // Written only on success; the first button to pass every test wins.
    point = centre;
    return true;
  }
  return false;
}

}  // namespace stonewall::app
