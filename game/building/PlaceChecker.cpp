/*
 * Tests a spot for free space and shows or hides a marker on it. CanBePlaced moves this object to
 * the spot and takes the box from its position and scale, without touching the renderer. The timed
 * ShowChecker leaves the hiding to a coroutine, whose handle lets a newer call or HideChecker stop
 * it.
 */
#include "game/building/PlaceChecker.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(PlaceChecker)

void PlaceChecker::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("origin", origin);
  visitor.Field("CheckerRenderer", CheckerRenderer);
  visitor.Field("CheckLayers", CheckLayers);
  visitor.Field("RaycastLayers", RaycastLayers);
}

void PlaceChecker::Start() {
  // Once detached, the marker stays where CanBePlaced last put it instead of following its former
  // parent.
  transform().SetParent(nullptr, true);
  // Matches the box query, which uses no rotation either, so the marker covers the tested volume.
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

bool PlaceChecker::CanBePlaced(const glm::vec3& position) {
  // Must come before the queries, which read the new position. For a spot at height 0 the centre
  // is at 0.5, so a box one unit tall spans 0 to 1.
  transform().SetPosition(position + glm::vec3(0.0f, MarkerLift, 0.0f));
  const engine::Transform& from = origin ? origin->transform() : transform();
  ray = engine::Ray{from.position(), -from.forward()};
  // The query takes half extents: a scale of (2, 1, 2) becomes (1, 0.5, 1). The buffer holds a
  // single entry, because one hit is enough to refuse the spot.
  const int boxHits = engine::Physics::OverlapBoxNonAlloc(transform().position(), transform().lossyScale() * 0.5f,
                                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f), _hits.data(),
                                                          static_cast<int>(_hits.size()), CheckLayers);
  const int rayHits = engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, _raycastHits.data(),
                                                       static_cast<int>(_raycastHits.size()), RayLength, RaycastLayers);
  return boxHits == 0 && rayHits == 0;
}

void PlaceChecker::ShowChecker() {
  if (engine::MeshRenderer* renderer = CheckerRenderer.Get()) renderer->SetEnabled(true);
}

void PlaceChecker::ShowChecker(float time) {
  ShowChecker();
  StartShowTimerRoutine(time);
}

void PlaceChecker::HideChecker() {
  if (_showCheckerRoutine) {
    StopCoroutine(_showCheckerRoutine);
    _showCheckerRoutine = {};
  }
  if (engine::MeshRenderer* renderer = CheckerRenderer.Get()) renderer->SetEnabled(false);
}

bool PlaceChecker::IsShowing() const {
  const engine::MeshRenderer* renderer = CheckerRenderer.Get();
  return renderer && renderer->enabled();
}

void PlaceChecker::StartShowTimerRoutine(float time) {
  // An older timer left running would hide the marker too early: shown again 0.6 s into a 1 s
  // display, it would vanish after 0.4 s.
  if (_showCheckerRoutine) StopCoroutine(_showCheckerRoutine);
  _showCheckerRoutine = StartCoroutine(ShowCheckerRoutine(time));
}

engine::Routine PlaceChecker::ShowCheckerRoutine(float time) {
  co_await engine::WaitSeconds{time};
  // This routine is ending by itself: nothing left for HideChecker to stop.
  _showCheckerRoutine = {};
  HideChecker();
}

}  // namespace stonewall
