#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Ray.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace stonewall {

// The free-space test for a new building, and the marker that shows a refused
// spot. The marker's own scale is the tested box (centred half a unit above the
// tested point, so a marker one unit tall stands on it); a short ray from
// `origin`, backwards along its forward axis, guards the builder's own side.
// Both queries only ask whether anything is there.
class PlaceChecker : public engine::Behaviour {
 public:
  static constexpr float MarkerLift = 0.5f;
  static constexpr float RayLength = 1.0f;

  void Visit(engine::FieldVisitor& visitor) override;
  // The marker becomes a free object in the world, upright, with its size kept.
  void Start() override;

  // Moves the marker to the spot and tests it: free only if neither the box nor
  // the ray finds anything. Both queries always run.
  bool CanBePlaced(const glm::vec3& position);
  // Makes the marker visible where it was last moved.
  void ShowChecker();
  // Shows the marker, then hides it again after `time` seconds; a newer call
  // replaces the pending hide.
  void ShowChecker(float time);
  // Stops a pending hide and switches the marker off.
  void HideChecker();

  // The last tested ray (for debug drawing).
  const engine::Ray& LastRay() const { return ray; }
  bool IsShowing() const;

 private:
  engine::Ref<engine::GameObject> origin;
  engine::Ref<engine::MeshRenderer> CheckerRenderer;

 public:
  int CheckLayers = 0;    // layer mask of the box test
  int RaycastLayers = 0;  // layer mask of the ray test

 private:
  void StartShowTimerRoutine(float time);
  engine::Routine ShowCheckerRoutine(float time);

  std::array<engine::Collider*, 1> _hits{};
  std::array<engine::RaycastHit, 1> _raycastHits{};
  engine::Ray ray;
  engine::RoutineHandle _showCheckerRoutine;
};

}  // namespace stonewall
