#include "game/characters/MoveAlongAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(MoveAlongAgent)

void MoveAlongAgent::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Agent", Agent);
  visitor.Field("DistanceToMove", DistanceToMove);
}

void MoveAlongAgent::OnEnable() {
  engine::NavMeshAgent* agent = Agent.Get();
  if (!agent) return;
  if (agent->isOnNavMesh()) agent->isStopped = false;
  agent->SetEnabled(true);
}

void MoveAlongAgent::OnDisable() {
  engine::NavMeshAgent* agent = Agent.Get();
  if (!agent) return;
  if (agent->isOnNavMesh()) agent->isStopped = true;
  agent->SetEnabled(false);
}

float MoveAlongAgent::RemainingDistance() const {
  const engine::NavMeshAgent* agent = Agent.Get();
  return agent ? agent->remainingDistance() : std::numeric_limits<float>::infinity();
}

void MoveAlongAgent::FixedUpdate() {
  IsReached = RemainingDistance() <= DistanceToMove || _stuckTime >= _stuckTimeToReach ||
              std::isinf(_lastRemainingDistance);
}

void MoveAlongAgent::Update() {
  const float remaining = RemainingDistance();
  // Two infinite distances differ by NaN, which never counts as "hardly changed".
  if (std::fabs(remaining - _lastRemainingDistance) <= _stuckDistance) {
    _stuckTime += engine::Time::deltaTime;
  } else {
    _stuckTime = 0.0f;
  }
  _lastRemainingDistance = remaining;
}

bool MoveAlongAgent::EnsureOnMesh() {
  engine::NavMeshAgent* agent = Agent.Get();
  if (!agent || !agent->isActiveAndEnabled()) return false;
  if (agent->isOnNavMesh()) return true;
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(transform().position(), hit, _returnToMeshDistance, engine::NavMesh::AllAreas)) {
    return false;
  }
  return agent->Warp(hit.position) && agent->isOnNavMesh();
}

void MoveAlongAgent::SetDestination(const glm::vec3& position) {
  engine::NavMeshAgent* agent = Agent.Get();
  if (!agent || !isActiveAndEnabled() || !EnsureOnMesh()) return;
  agent->isStopped = false;
  // A new destination is not reached, nor stuck on, until the next physics step
  // measures it: otherwise a bot that has just re-picked would pick again.
  IsReached = false;
  _stuckTime = 0.0f;
  // A target that moved little from one that could be reached is handed to the
  // agent, which re-aims its path (and searches again once the target has moved
  // away); the status check below is for new targets and ones partly reached.
  if (_reachesTarget && agent->hasPath() && agent->pathStatus() == engine::NavMeshPathStatus::PathComplete &&
      glm::distance(position, _destination) <= engine::NavMeshAgent::kRetargetDistance &&
      agent->SetDestination(position) && agent->pathStatus() == engine::NavMeshPathStatus::PathComplete) {
    _destination = position;
    return;
  }
  engine::NavMeshPath& path = _path;
  agent->CalculatePath(position, path);
  _reachesTarget = path.status == engine::NavMeshPathStatus::PathComplete;
  if (path.status == engine::NavMeshPathStatus::PathComplete) {
    agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::Good;
    _destination = position;
  } else if (path.status == engine::NavMeshPathStatus::PathPartial) {
    agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::None;
    // Sample the new partial path: the old one keeps the bot within a unit of its last destination, short of the wall.
    agent->SetPath(path);
    engine::NavMeshHit hit;
    agent->SamplePathPosition(_walkableAreaMask, _partialLookAhead, hit);
    _destination = hit.position;
  }
  agent->SetDestination(_destination);
}

float MoveAlongAgent::GetNormalizedSpeed() const {
  const engine::NavMeshAgent* agent = Agent.Get();
  if (!agent || agent->speed == 0.0f) return 0.0f;
  return std::clamp(glm::length(agent->velocity()) / agent->speed, 0.0f, 1.0f);
}

}  // namespace stonewall
