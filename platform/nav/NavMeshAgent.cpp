/*
 * Moves a game object over the navigation mesh through a slot in the world's crowd. A destination
 * becomes a polygon path, by stretching the present corridor, reusing a plan made this frame or
 * searching, and the crowd then follows it. PrepareStep passes transform changes and speed limits
 * to the crowd before its update; FinishStep writes the result back. A negative crowdIndex_ means
 * the agent has no slot, and whatever moves the agent or changes its corridor must clear
 * remainingKnown_.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <span>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent);

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Braking sets the top speed to zero but leaves the corridor alone, so the agent slows within its
// acceleration and can walk on later. The lower limits keep Detour from getting an empty or
// negative size.
NavAgentParams ParamsOf(const NavMeshAgent& agent, bool braking) {
  NavAgentParams p;
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxSpeed = braking ? 0.0f : std::max(agent.speed, 0.0f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.avoidance = agent.obstacleAvoidanceType;
  return p;
}

// Angle about the up axis: 0 along +z, a quarter turn along +x.
float Yaw(const glm::vec3& direction) { return std::atan2(direction.x, direction.z); }

}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (world_) world_->UnregisterAgent(*this);
}

void NavMeshAgent::Visit(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("angularSpeed", angularSpeed);
  v.Field("acceleration", acceleration);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("baseOffset", baseOffset);
  v.Field("obstacleAvoidanceType", obstacleAvoidanceType);
  v.Field("updatePosition", updatePosition);
  v.Field("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
  // The paths an agent plans into get their full room now, not in the middle of a match.
  scratchPath_.ReserveFull();
  planned_.path.ReserveFull();
  partial_.path.ReserveFull();
  NavMeshWorld::Current().RegisterAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (world_) world_->UnregisterAgent(*this);
}

void NavMeshAgent::OnDestroy() {
  if (world_) world_->UnregisterAgent(*this);
}

// For operations that make no sense off the mesh: the failure is logged with the operation and
// object, and the caller gives up.
bool NavMeshAgent::CheckOnMesh(const char* operation) const {
  if (isOnNavMesh()) return true;
  Log::Error(std::string("navigation: NavMeshAgent.") + operation + " on '" + gameObject().name() +
             "' needs an enabled agent standing on the navigation mesh");
  return false;
}

bool NavMeshAgent::isOnNavMesh() const {
  return world_ && crowdIndex_ >= 0 && world_->crowd() && world_->crowd()->OnMesh(crowdIndex_);
}

// Gives the agent a slot unless it has one. The transform sits baseOffset above the mesh, so the
// search starts lower: at height 1.0 with an offset of 0.9 it looks around 0.1.
void NavMeshAgent::Place() {
  if (!world_ || !world_->crowd() || crowdIndex_ >= 0) return;
  std::uint32_t polygon = 0;
  glm::vec3 onMesh;
  if (!world_->FindNearest(transform().position() - kUp * baseOffset, world_->queryExtents, NavMesh::AllAreas,
                           polygon, onMesh)) {
    Log::Warning("navigation: NavMeshAgent on '" + gameObject().name() + "' is too far from the navigation mesh to stand on it");
    return;
  }
  JoinCrowdAt(onMesh);
}

// Enters the crowd afresh at a point already on the mesh. The old slot is freed first, so an agent
// in a full crowd can still get back in. The new slot has no corridor and its number may differ,
// yet hasPath_ stays as it was on success: the caller has to clear it or plan again.
void NavMeshAgent::JoinCrowdAt(const glm::vec3& onMesh) {
  NavCrowd& crowd = *world_->crowd();
  if (crowdIndex_ >= 0) crowd.Remove(crowdIndex_);
  crowdIndex_ = crowd.Add(onMesh, ParamsOf(*this, isStopped));
  remainingKnown_ = false;
  if (crowdIndex_ < 0) {
    hasPath_ = false;
    Log::Warning("navigation: NavMeshAgent on '" + gameObject().name() + "' left out: the crowd is full");
    return;
  }
  WriteTransform(crowd.Position(crowdIndex_));
}

void NavMeshAgent::Detach() {
  if (crowdIndex_ >= 0 && world_ && world_->crowd()) world_->crowd()->Remove(crowdIndex_);
  crowdIndex_ = -1;
  hasPath_ = false;
  remainingKnown_ = false;
}

void NavMeshAgent::WriteTransform(const glm::vec3& onMesh) {
  if (updatePosition) transform().SetPosition(onMesh + kUp * baseOffset);
  // Read back from the transform, not taken from the value written, so PrepareStep compares like
  // with like and does not mistake rounding for a move.
  lastWritten_ = transform().position();
}

// The path needs at least one corner, as its last one is the end walked to. Stretching is switched
// off here; only SearchedFor turns it on, so a path supplied through SetPath is not stretched.
void NavMeshAgent::Follow(const NavMeshPath& path, std::size_t firstPolygon) {
  world_->crowd()->Follow(crowdIndex_, path.polygons, firstPolygon, path.corners.back());
  hasPath_ = true;
  retargetable_ = false;
  pathStatus_ = path.status;
  remainingKnown_ = false;
}

// Searches again from where the agent is now to the destination asked for, not to the point it was
// snapped to, so a changed mesh can bring it closer.
void NavMeshAgent::Replan() {
  NavCrowd& crowd = *world_->crowd();
  NavMeshPath& path = scratchPath_;
  if (world_->FindPathFrom(crowd.Polygon(crowdIndex_), crowd.Position(crowdIndex_), destination_, NavMesh::AllAreas,
                           path, &targetOnMesh_) == NavMeshPathStatus::PathInvalid) {
    ResetPath();
    return;
  }
  Follow(path, 0);
  SearchedFor(destination_);
}

// Call this after Follow, which clears retargetable_. The target and mesh version kept here are
// what Retarget measures against.
void NavMeshAgent::SearchedFor(const glm::vec3& target) {
  retargetable_ = true;
  searchedTarget_ = target;
  searchedMeshVersion_ = world_->meshVersion();
}

void NavMeshAgent::AfterMeshChange() {
  if (crowdIndex_ < 0) return;
  NavCrowd& crowd = *world_->crowd();
  remainingKnown_ = false;
  if (!crowd.OnMesh(crowdIndex_)) {
    // The ground under the agent was carved away: step to the nearest that is left.
    if (!crowd.Relocate(crowdIndex_, world_->queryExtents)) {
      Detach();
      return;
    }
    // Relocate has dropped the corridor, so a path must be planned again in any case.
    if (hasPath_) Replan();
    return;
  }
  // On ground that is still there, only a corridor with a vanished polygon costs a new search.
  if (hasPath_ && !crowd.CorridorValid(crowdIndex_)) Replan();
}

void NavMeshAgent::PrepareStep() {
  if (crowdIndex_ < 0) return;
  NavCrowd& crowd = *world_->crowd();
  if (updatePosition) {
    const glm::vec3 now = transform().position();
    const glm::vec3 moved = now - lastWritten_;
    // The squared threshold 1e-8 stands for a move of 0.1 mm.
    if (glm::dot(moved, moved) > 1e-8f) {
      // Someone put the transform elsewhere: the agent goes with it.
      std::uint32_t polygon = 0;
      glm::vec3 onMesh;
      // With no mesh near the new spot the slot stays where it was, and FinishStep puts the
      // transform back there.
      if (world_->FindNearest(now - kUp * baseOffset, world_->queryExtents, NavMesh::AllAreas, polygon, onMesh)) {
        const bool hadPath = hasPath_;
        JoinCrowdAt(onMesh);
        if (crowdIndex_ < 0) return;
        if (hadPath) Replan();
      }
    }
  }
  // With a stoppingDistance of 2 and 1.9 m left the top speed becomes 0. The path is kept, so the
  // agent sets off again once its end moves further away.
  const bool braking = isStopped || (hasPath_ && stoppingDistance > 0.0f && remainingDistance() <= stoppingDistance);
  // Sent on every step, so changes to the public fields take effect without a setter.
  crowd.SetParams(crowdIndex_, ParamsOf(*this, braking));
}

void NavMeshAgent::FinishStep(float dt) {
  if (crowdIndex_ < 0) return;
  NavCrowd& crowd = *world_->crowd();
  remainingKnown_ = false;
  WriteTransform(crowd.Position(crowdIndex_));
  if (!updateRotation) return;
  const glm::vec3 v = crowd.Velocity(crowdIndex_);
  // Below 1 cm/s the direction of the velocity means little, so the agent keeps its heading.
  if (v.x * v.x + v.z * v.z < 1e-4f) return;
  const glm::vec3 forward = transform().forward();
  // A forward vector pointing straight up or down has no heading; 0 is used then.
  const float current = (forward.x * forward.x + forward.z * forward.z) > 1e-8f ? Yaw(forward) : 0.0f;
  const float wanted = Yaw(v);
  // The remainder picks the shorter way round: from 170 to -170 degrees the difference is -340,
  // which becomes a turn of +20.
  float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
  // At 120 degrees per second and a step of 0.02 s, the turn is limited to 2.4 degrees.
  const float maxTurn = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
  turn = std::clamp(turn, -maxTurn, maxTurn);
  transform().SetRotation(glm::angleAxis(current + turn, kUp));
}

// Takes over the result of CalculatePath when it was made this frame, on this mesh version, from
// exactly the same start to the same target. A caller that tests a path and then sets it as
// destination thus pays for one search.
NavMeshPathStatus NavMeshAgent::PlanFromHere(const glm::vec3& target, NavMeshPath& path, glm::vec3& targetOnMesh) {
  NavCrowd& crowd = *world_->crowd();
  const std::uint32_t startPolygon = crowd.Polygon(crowdIndex_);
  const glm::vec3 start = crowd.Position(crowdIndex_);
  const PlannedPath& p = planned_;
  if (p.valid && p.frame == Time::frameCount && p.meshVersion == world_->meshVersion() &&
      p.startPolygon == startPolygon && p.start == start && p.target == target) {
    path = p.path;
    targetOnMesh = p.targetOnMesh;
    return path.status;
  }
  return world_->FindPathFrom(startPolygon, start, target, NavMesh::AllAreas, path, &targetOnMesh);
}

// Moves the end of the present corridor instead of searching. It needs a complete path that came
// from a search on this version of the mesh; false tells SetDestination to plan in full.
bool NavMeshAgent::Retarget(const glm::vec3& target) {
  if (!hasPath_ || !retargetable_ || pathStatus_ != NavMeshPathStatus::PathComplete ||
      searchedMeshVersion_ != world_->meshVersion()) {
    return false;
  }
  // Near its target a chaser needs its path exact (and a short search is cheap);
  // further away the drift allowed grows with the distance.
  const float away = glm::distance(target, world_->crowd()->Position(crowdIndex_));
  // Drift is measured from the target last searched for, not from the last destination, so many
  // small moves cannot add up unnoticed.
  if (away < kRetargetNear || glm::distance(target, searchedTarget_) > std::min(kRetargetDistance, kRetargetShare * away)) {
    return false;
  }
  std::uint32_t polygon = 0;
  glm::vec3 onMesh;
  if (!world_->FindNearest(target, world_->queryExtents, NavMesh::AllAreas, polygon, onMesh)) return false;
  // A failure may leave the corridor altered; the full plan that SetDestination tries next
  // replaces it.
  if (!world_->crowd()->MoveTarget(crowdIndex_, polygon, onMesh)) return false;
  destination_ = target;
  targetOnMesh_ = onMesh;
  remainingKnown_ = false;
  return true;
}

// Tries the cheap ways first: stretch the corridor, then reuse this frame's plan, then search.
// destination_ and hasPath_ are only written once one of them has worked.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!CheckOnMesh("SetDestination")) return false;
  world_->ApplyObstacleChanges();
  // A mesh change can detach the agent (see AfterMeshChange), so the slot is checked again before
  // use.
  if (crowdIndex_ < 0) return false;
  if (Retarget(target)) return true;
  NavMeshPath& path = scratchPath_;
  glm::vec3 onMesh;
  if (PlanFromHere(target, path, onMesh) == NavMeshPathStatus::PathInvalid) return false;
  destination_ = target;
  targetOnMesh_ = onMesh;
  Follow(path, 0);
  SearchedFor(target);
  return true;
}

// Gives the target as snapped onto the mesh, or the agent's own position when it has no path.
glm::vec3 NavMeshAgent::destination() const {
  if (!isOnNavMesh()) return glm::vec3(kInfinity);
  return hasPath_ ? targetOnMesh_ : world_->crowd()->Position(crowdIndex_);
}

bool NavMeshAgent::ReusePartialSearch(const glm::vec3& target, NavMeshPath& path) {
  PartialSearch& last = partial_;
  if (!last.valid || last.meshVersion != world_->meshVersion() ||
      glm::distance(target, last.target) > kRetargetDistance) {
    return false;
  }
  // Close to the end the agent needs it exact: a wall is walked up to as a new
  // search would lead.
  if (glm::distance(planned_.start, last.path.corners.back()) < kRetargetNear) return false;
  const std::vector<std::uint32_t>& polygons = last.path.polygons;
  // The agent has to be on the old route still. With polygons 4, 7, 9, 12 and the agent on 9, the
  // new corners run over 9 and 12.
  const auto here = std::find(polygons.begin(), polygons.end(), planned_.startPolygon);
  if (here == polygons.end()) return false;
  if (!world_->StraightPath(planned_.start, polygons, static_cast<std::size_t>(here - polygons.begin()),
                            last.path.corners.back(), path)) {
    return false;
  }
  // The end is the old one, still short of the target, so the path remains partial.
  path.status = NavMeshPathStatus::PathPartial;
  planned_.targetOnMesh = last.targetOnMesh;
  return true;
}

// Plans without moving the agent and leaves the result in planned_ for PlanFromHere.
bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) {
  path.Clear();
  // Cleared before the first exit, so that a failed call leaves no earlier plan to be picked up.
  planned_.valid = false;
  if (!CheckOnMesh("CalculatePath")) return false;
  world_->ApplyObstacleChanges();
  if (crowdIndex_ < 0) return false;
  NavCrowd& crowd = *world_->crowd();
  PlannedPath& p = planned_;
  p.startPolygon = crowd.Polygon(crowdIndex_);
  p.start = crowd.Position(crowdIndex_);
  p.target = target;
  if (!ReusePartialSearch(target, path)) {
    if (world_->FindPathFrom(p.startPolygon, p.start, target, NavMesh::AllAreas, path, &p.targetOnMesh) ==
        NavMeshPathStatus::PathInvalid) {
      partial_.valid = false;
      return false;
    }
    // Only a partial result is remembered, and a complete one clears the old entry. A reused path
    // does not come through here, so drift is still measured from the target really searched for.
    partial_.valid = path.status == NavMeshPathStatus::PathPartial;
    if (partial_.valid) {
      partial_.meshVersion = world_->meshVersion();
      partial_.target = target;
      partial_.targetOnMesh = p.targetOnMesh;
      partial_.path.ReserveFull();
      partial_.path = path;
    }
  }
  p.valid = true;
  p.frame = Time::frameCount;
  p.meshVersion = world_->meshVersion();
  p.path.ReserveFull();
  p.path = path;
  return true;
}

// Follows a path made elsewhere, if it can still be walked from here. An invalid or empty one
// clears the current path and returns false.
bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (!CheckOnMesh("SetPath")) return false;
  if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty()) {
    ResetPath();
    return false;
  }
  world_->ApplyObstacleChanges();
  if (crowdIndex_ < 0) return false;
  const std::uint32_t here = world_->crowd()->Polygon(crowdIndex_);
  // The agent may have moved on since the path was made: polygons before the one it stands on are
  // skipped.
  const auto start = std::find(path.polygons.begin(), path.polygons.end(), here);
  const bool usable = start != path.polygons.end() &&
                      std::all_of(start, path.polygons.end(), [&](std::uint32_t p) { return world_->IsValidPolygon(p); });
  // Off the path, or with a polygon ahead gone, only the path's end is kept and a new way to it is
  // planned.
  if (!usable) return SetDestination(path.corners.back());
  destination_ = path.corners.back();
  targetOnMesh_ = destination_;
  Follow(path, static_cast<std::size_t>(start - path.polygons.begin()));
  return true;
}

// Works without a slot as well, where only the flags are cleared. With one, the agent coasts to a
// halt.
void NavMeshAgent::ResetPath() {
  if (crowdIndex_ >= 0 && world_ && world_->crowd()) world_->crowd()->StopFollowing(crowdIndex_);
  hasPath_ = false;
  remainingKnown_ = false;
}

// Built from the corridor as it is now, starting at the agent, so it gets shorter as the agent
// walks and can differ from the path that was set.
NavMeshPath NavMeshAgent::path() const {
  NavMeshPath result;
  if (!hasPath_ || !isOnNavMesh()) return result;
  NavCrowd& crowd = *world_->crowd();
  result.corners.push_back(crowd.Position(crowdIndex_));
  for (const NavCorner& corner : crowd.Corners(crowdIndex_)) result.corners.push_back(corner.position);
  const std::span<const std::uint32_t> polygons = crowd.CorridorPolygons(crowdIndex_);
  result.polygons.assign(polygons.begin(), polygons.end());
  result.status = pathStatus_;
  return result;
}

// Measured at most once until something clears remainingKnown_, however often it is asked for in a
// step. Infinity without a path keeps a test such as `<= stoppingDistance` from passing.
float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || crowdIndex_ < 0 || !world_ || !world_->crowd()) return kInfinity;
  if (!remainingKnown_) {
    remaining_ = world_->crowd()->PathLength(crowdIndex_);
    remainingKnown_ = true;
  }
  return remaining_;
}

glm::vec3 NavMeshAgent::velocity() const {
  return crowdIndex_ >= 0 && world_ && world_->crowd() ? world_->crowd()->Velocity(crowdIndex_) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
  return crowdIndex_ >= 0 && world_ && world_->crowd() ? world_->crowd()->DesiredVelocity(crowdIndex_)
                                                       : glm::vec3(0.0f);
}

// The crowd's position at transform height. With updatePosition off this is where the agent has
// got to while its transform stays behind.
glm::vec3 NavMeshAgent::nextPosition() const {
  if (crowdIndex_ < 0 || !world_ || !world_->crowd()) return transform().position();
  return world_->crowd()->Position(crowdIndex_) + kUp * baseOffset;
}

// Walks the corners ahead for up to maxDistance. True means the walk ended early, at the path's
// end or where it enters an area outside the mask; false means the whole distance was covered.
// Without a path, or when already in an excluded area, it returns true at the agent's position.
bool NavMeshAgent::SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) {
  hit = NavMeshHit{};
  if (!CheckOnMesh("SamplePathPosition")) return false;
  NavCrowd& crowd = *world_->crowd();
  glm::vec3 at = crowd.Position(crowdIndex_);
  int area = world_->AreaOf(crowd.Polygon(crowdIndex_));
  hit.position = at;
  hit.distance = 0.0f;
  hit.mask = 1 << area;
  hit.hit = true;
  if (!hasPath_ || (areaMask & (1 << area)) == 0) return true;
  const std::span<const NavCorner> corners = crowd.Corners(crowdIndex_);
  float travelled = 0.0f;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3 corner = corners[i].position;
    const float segment = glm::distance(at, corner);
    if (travelled + segment >= maxDistance) {
      // With corners 3 and 7 m along and maxDistance 5, travelled is 3 and the segment 4, so t is
      // 0.5. The test for zero covers a corner right at the current point.
      const float t = segment > 0.0f ? (maxDistance - travelled) / segment : 0.0f;
      hit.position = at + (corner - at) * t;
      hit.distance = std::max(maxDistance, 0.0f);
      hit.mask = 1 << area;
      hit.hit = false;
      return false;
    }
    travelled += segment;
    at = corner;
    hit.position = at;
    hit.distance = travelled;
    // The last corner is the end and leads into no further polygon, so the area stays.
    if (i + 1 < corners.size()) {
      area = corners[i].area;
      hit.mask = 1 << area;
      if ((areaMask & (1 << area)) == 0) return true;  // the path leaves the areas asked for
    }
  }
  return true;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!world_ || !world_->crowd()) return false;
  std::uint32_t polygon = 0;
  glm::vec3 onMesh;
  if (!world_->FindNearest(position, world_->queryExtents, NavMesh::AllAreas, polygon, onMesh)) return false;
  // Cleared before joining, since JoinCrowdAt would otherwise leave the flag set for a slot
  // without a corridor. When no mesh was near, the return above has left the agent and its path as
  // they were.
  hasPath_ = false;
  JoinCrowdAt(onMesh);
  return crowdIndex_ >= 0;
}

}  // namespace engine
