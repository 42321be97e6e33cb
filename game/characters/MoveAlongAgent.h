#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshPath.h"

namespace engine {
class NavMeshAgent;
}

namespace stonewall {

// A bot's hold on its navigation agent: sends it to destinations (with a fallback
// for targets it can only partly reach), tells whether the destination counts as
// reached and notices when the bot is stuck. Enabling it starts the agent,
// disabling it stops the agent.
class MoveAlongAgent : public engine::Behaviour {
 public:
  // Stuck: the remaining distance changed by no more than this between two frames...
  static constexpr float _stuckDistance = 0.1f;
  // ...for this many seconds.
  static constexpr float _stuckTimeToReach = 2.0f;
  // A partly reachable target is approached this far ahead along the partial path.
  static constexpr float _partialLookAhead = 1.0f;
  static constexpr int _walkableAreaMask = 1;
  // How far a bot whose ground was carved away (a building raised over it) looks
  // for walkable ground to step back onto.
  static constexpr float _returnToMeshDistance = 6.0f;

  void Visit(engine::FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

  // Nothing while the mover is off or its agent has no ground to stand on.
  void SetDestination(const glm::vec3& position);
  // Whether the agent stands on the mesh; an enabled agent that lost its ground is
  // first put back on the nearest walkable point within _returnToMeshDistance.
  bool EnsureOnMesh();
  // The agent's speed over its top speed, in [0, 1]; 0 when the top speed is 0.
  float GetNormalizedSpeed() const;

  const glm::vec3& Destination() const { return _destination; }
  float StuckTime() const { return _stuckTime; }

  engine::Ref<engine::NavMeshAgent> Agent;
  // Remaining path length at or below which the destination counts as reached.
  float DistanceToMove = 1.0f;
  // Recomputed every physics step.
  bool IsReached = false;

 private:
  float RemainingDistance() const;

  glm::vec3 _destination{0.0f};
  bool _reachesTarget = false;  // the last path planned was complete
  engine::NavMeshPath _path;    // reused by every plan
  float _stuckTime = 0.0f;
  float _lastRemainingDistance = 0.0f;
};

}  // namespace stonewall
