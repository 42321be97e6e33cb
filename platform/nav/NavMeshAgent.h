#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/ObstacleAvoidanceType.h"

namespace engine {

class NavMeshWorld;

// An agent walking the navigation mesh. While enabled it stands on the mesh (placed
// at its transform, within NavMeshWorld::queryExtents) and, each frame after Update,
// steers along its path with Detour's crowd (avoiding other agents as its avoidance
// type says), then writes its transform: position on the mesh plus baseOffset, and
// a turn toward its velocity at angularSpeed. Moving the transform by hand moves
// the agent there (it keeps its destination).
//
// Paths are planned at once: SetDestination and CalculatePath answer in the call
// and pathPending is always false. When obstacles rebuild the mesh under a path,
// the agent replans to its destination; if that is walled off the path turns partial
// and leads to the nearest reachable point. Disabling the agent drops its path.
class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  // Content fields (Visit names them the same).
  float speed = 3.5f;             // top speed, metres per second
  float angularSpeed = 120.0f;    // degrees per second
  float acceleration = 8.0f;      // metres per second squared; braking too
  float stoppingDistance = 0.0f;  // brakes once the remaining distance is this or less
  float radius = 0.5f;            // for avoidance; the mesh keeps its build radius from walls
  float height = 2.0f;
  float baseOffset = 0.0f;        // the transform's height above the mesh
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::High;
  bool updatePosition = true;
  bool updateRotation = true;
  // Halts the agent on its path (it brakes at `acceleration`); the path is kept.
  bool isStopped = false;

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Plans a path to the target and follows it. False, keeping the current path,
  // when the target is off the mesh or the agent is not on it (logged as an error).
  // While a complete path is followed to a target at least kRetargetNear away
  // that stays near where the last search aimed (within kRetargetDistance and
  // kRetargetShare of the distance to it; the mesh unchanged since), the path's
  // end is moved along the mesh instead of searching again: a long chase costs a
  // search per metre the target moves, not one per frame. Nearer, the same holds
  // within kRetargetDistance while the target stays on the polygon the path ends on.
  bool SetDestination(const glm::vec3& target);
  static constexpr float kRetargetNear = 5.0f;
  static constexpr float kRetargetDistance = 1.0f;
  static constexpr float kRetargetShare = 0.1f;
  // The target on the mesh; the agent's own position without a path; infinite off the mesh.
  glm::vec3 destination() const;
  // A path from the agent to the target, leaving the agent's own path alone.
  // True when complete or partial. A target that can only be partly reached and
  // stays within kRetargetDistance of the one the last such search aimed at (the
  // mesh unchanged since) gets that search's path again, from where the agent now
  // stands on it: the same end, without exploring the mesh again.
  bool CalculatePath(const glm::vec3& target, NavMeshPath& path);
  // Follows a path made earlier; when the mesh changed since, or the path does not
  // pass where the agent stands, plans anew to its last corner. False for an invalid path.
  bool SetPath(const NavMeshPath& path);
  void ResetPath();

  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const { return hasPath_ ? pathStatus_ : NavMeshPathStatus::PathInvalid; }
  // The path ahead: the agent's position, then the corners still to pass.
  NavMeshPath path() const;
  // Length of the path ahead; infinite without a path.
  float remainingDistance() const;
  glm::vec3 velocity() const;
  // The velocity the agent steers for this frame, after avoidance.
  glm::vec3 desiredVelocity() const;
  bool isOnNavMesh() const;
  // Where the agent stands on the mesh, plus baseOffset.
  glm::vec3 nextPosition() const;
  // The point maxDistance ahead along the path (hit false, returns false), or where
  // the path ends or leaves areaMask before that (hit true, returns true). Without a
  // path: the agent's own position, as a hit.
  bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit);
  // Moves the agent onto the mesh near `position`, dropping its path. False when
  // no mesh is near.
  bool Warp(const glm::vec3& position);

 private:
  friend class NavMeshWorld;

  bool CheckOnMesh(const char* operation) const;
  void Place();
  void Detach();
  void JoinCrowdAt(const glm::vec3& onMesh);
  void AfterMeshChange();
  void PrepareStep();
  void FinishStep(float dt);
  void Follow(const NavMeshPath& path, std::size_t firstPolygon);
  // SetDestination without a search; false when a search is needed.
  bool Retarget(const glm::vec3& target);
  void SearchedFor(const glm::vec3& target);
  void Replan();
  void WriteTransform(const glm::vec3& onMesh);
  // Plans from where the agent stands to `target` (its snapped point in targetOnMesh),
  // taking the path CalculatePath planned for the same target in this frame when the
  // agent and the mesh are as they were then: a search with the same inputs gives
  // the same path.
  NavMeshPathStatus PlanFromHere(const glm::vec3& target, NavMeshPath& path, glm::vec3& targetOnMesh);

  NavMeshWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  bool hasPath_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  glm::vec3 destination_{0.0f};   // as asked
  glm::vec3 targetOnMesh_{0.0f};  // snapped onto the mesh
  glm::vec3 lastWritten_{0.0f};   // the transform position the agent last set
  mutable float remaining_ = 0.0f;
  mutable bool remainingKnown_ = false;

  // The last path CalculatePath planned and what it was planned from.
  struct PlannedPath {
    bool valid = false;
    long frame = 0;
    std::uint64_t meshVersion = 0;
    std::uint32_t startPolygon = 0;
    glm::vec3 start{0.0f};
    glm::vec3 target{0.0f};
    glm::vec3 targetOnMesh{0.0f};
    NavMeshPath path;
  };
  // The last partial path CalculatePath searched, and for which target.
  struct PartialSearch {
    bool valid = false;
    std::uint64_t meshVersion = 0;
    glm::vec3 target{0.0f};
    glm::vec3 targetOnMesh{0.0f};
    NavMeshPath path;
  };
  bool ReusePartialSearch(const glm::vec3& target, NavMeshPath& path);
  PartialSearch partial_;
  PlannedPath planned_;
  // Where the last search aimed (as asked) and the mesh it searched.
  bool retargetable_ = false;  // the path followed is the last search's
  glm::vec3 searchedTarget_{0.0f};
  std::uint64_t searchedMeshVersion_ = 0;
  // Reused by every plan, so following a path allocates nothing once it has grown.
  NavMeshPath scratchPath_;
};

}  // namespace engine
