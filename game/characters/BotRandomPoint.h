#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace stonewall {

class AnimatorController;
class CollisionDetector;
class MoveAlongAgent;

// Makes a survivor bot wander: whenever its destination counts as reached (or it
// bumps into something on the detector's layers) it picks a new point on the
// navigation mesh, mostly ahead of itself. A point that counts as reached the
// moment it is picked holds the next pick back for kPauseAfterNearPick.
class BotRandomPoint : public engine::Behaviour {
 public:
  static constexpr int _walkableAreaMask = 1;
  // Seconds before a bot whose new point counted as reached at once picks again.
  static constexpr float kPauseAfterNearPick = 0.25f;

  void Visit(engine::FieldVisitor& visitor) override;
  void Update() override;
  void OnDisable() override;

  // Stores the skin's animator controller and listens to the detector's Collision event.
  void Initialize(AnimatorController& animatorController);

  const glm::vec3& CurrentDestination() const { return _currentDestination; }

  engine::Ref<MoveAlongAgent> Move;
  float RandomPointMaxDistance = 0.0f;  // world units; set on the template

 private:
  void ChooseNewDestination();
  void OnBoxCollided(engine::GameObject& other);

  engine::Ref<CollisionDetector> _collisionDetector;
  // Weight of the random part of a new direction: 0 straight ahead, 1 fully random.
  float _directionLerp = 0.25f;
  glm::vec3 _currentDestination{0.0f};
  float _nextPickTime = 0.0f;  // game time; picks from the reached test wait for it
  engine::Ref<AnimatorController> _animatorController;
};

}  // namespace stonewall
