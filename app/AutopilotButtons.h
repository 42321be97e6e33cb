#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace stonewall::app {

// Where a person would touch a button by looking at the screen: the centre of
// the button's on-screen rectangle. False unless an active, interactable button
// at that object path (its name, or its last parents and its name: "Survivor/Button") shows there on top of everything else (nothing covers it,
// it is not faded out) and the centre lies on the screen.
bool FindButtonToTap(const std::string& name, glm::vec2& point);

// Whether a press at `point` would reach `object` (or something under it): the
// topmost graphic there belongs to it.
bool TopmostAt(glm::vec2 point, const engine::GameObject& object);

}  // namespace stonewall::app
