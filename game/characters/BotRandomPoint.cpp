#include "game/characters/BotRandomPoint.h"

#include <algorithm>

#include "game/characters/AnimatorController.h"
#include "game/characters/CollisionDetector.h"
#include "game/characters/MoveAlongAgent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/random/Random.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BotRandomPoint)

void BotRandomPoint::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Move", Move);
  visitor.Field("RandomPointMaxDistance", RandomPointMaxDistance);
  visitor.Field("_collisionDetector", _collisionDetector);
  visitor.Field("_directionLerp", _directionLerp);
}

void BotRandomPoint::Initialize(AnimatorController& animatorController) {
  _animatorController.Reset(&animatorController);
  if (CollisionDetector* detector = _collisionDetector.Get()) {
    detector->Collision.Subscribe(this, &BotRandomPoint::OnBoxCollided);
  }
}

void BotRandomPoint::Update() {
  MoveAlongAgent* move = Move.Get();
  // A mover held still (a building rising, the bot dead or the match over) is not steered.
  if (!move || !move->isActiveAndEnabled()) return;
  if (move->IsReached && engine::Time::time >= _nextPickTime) {
    ChooseNewDestination();
    // A point reached as soon as it is chosen (walled in, the bot stays put; only
    // partly reachable, it leads a unit on) is stood at or walked to for a moment:
    // choosing again every physics step would only search the mesh again.
    engine::NavMeshAgent* agent = move->Agent.Get();
    if (agent && agent->remainingDistance() <= move->DistanceToMove) {
      _nextPickTime = engine::Time::time + kPauseAfterNearPick;
    }
  }
  if (AnimatorController* animatorController = _animatorController.Get()) {
    animatorController->SetSpeed(move->GetNormalizedSpeed());
  }
}

void BotRandomPoint::OnDisable() {
  MoveAlongAgent* move = Move.Get();
  if (engine::NavMeshAgent* agent = move ? move->Agent.Get() : nullptr) agent->SetEnabled(false);
}

void BotRandomPoint::ChooseNewDestination() {
  MoveAlongAgent* move = Move.Get();
  if (!move) return;
  const glm::vec3 random = engine::Random::InsideUnitSphere();
  const glm::vec3 forward = transform().forward();
  const float t = std::clamp(_directionLerp, 0.0f, 1.0f);
  const glm::vec3 direction = forward + (random - forward) * t;
  const glm::vec3 here = transform().position();
  // A failed search leaves the hit's position as the mesh query gives it; it is passed on as it is.
  engine::NavMeshHit hit;
  engine::NavMesh::SamplePosition(here + direction * RandomPointMaxDistance, hit, RandomPointMaxDistance,
                                  _walkableAreaMask);
  // Facing the edge of the mesh, the nearest point may be where the bot already
  // stands: a destination reached at once would be re-picked every physics step.
  // The bot turns round instead.
  if (hit.hit && glm::distance(hit.position, here) <= move->DistanceToMove) {
    engine::NavMesh::SamplePosition(here - direction * RandomPointMaxDistance, hit, RandomPointMaxDistance,
                                    _walkableAreaMask);
  }
  _currentDestination = hit.position;
  move->SetDestination(hit.position);
}

void BotRandomPoint::OnBoxCollided(engine::GameObject&) {
  // The detector reports bumps whether or not the bot is wandering.
  MoveAlongAgent* move = Move.Get();
  if (isActiveAndEnabled() && move && move->isActiveAndEnabled()) ChooseNewDestination();
}

}  // namespace stonewall
