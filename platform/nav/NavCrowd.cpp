/*
 * Runs Detour's crowd for a set of agent slots and answers questions about each slot's corridor. A
 * caller adds an agent, hands it a planned polygon list, sends its parameters and steps the crowd;
 * position, velocity and corners are then read back from Detour's own agent record. Corridors are
 * written straight into that record, bypassing the crowd's request queue. Corner results share one
 * buffer among the agents, while the length of the way past the next corner is remembered per
 * slot.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/nav/NavMeshData.h"

namespace engine {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are stored as 32-bit numbers");

// Detour sizes its neighbour grid and its search box for placing agents from this radius.
constexpr float kMaxAgentRadius = 2.0f;

glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

// Avoidance quality levels Low..High, as sampling effort of the velocity planner.
void SetAvoidanceLevels(dtCrowd& crowd) {
  // Starting from slot 0's parameters leaves every value not set below at Detour's default.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};  // divisions, rings, depth
  for (int i = 0; i < 4; ++i) {
    params.adaptiveDivs = levels[i][0];
    params.adaptiveRings = levels[i][1];
    params.adaptiveDepth = levels[i][2];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
  dtCrowdAgentParams out{};
  out.radius = p.radius;
  out.height = p.height;
  out.maxAcceleration = p.maxAcceleration;
  out.maxSpeed = p.maxSpeed;
  // Both ranges scale with the agent: a radius of 0.5 looks 6 m around for neighbours and walls
  // and shortcuts its path over up to 15 m.
  out.collisionQueryRange = p.radius * 12.0f;
  out.pathOptimizationRange = p.radius * 30.0f;
  out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidance != ObstacleAvoidanceType::None) {
    out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // The enum value less one is the slot filled by SetAvoidanceLevels, so value 1 uses slot 0.
    // None has no slot and leaves both avoidance and separation off.
    out.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
    out.separationWeight = 2.0f;
  }
  out.queryFilterType = 0;
  return out;
}

}  // namespace

NavCrowd::NavCrowd(NavMeshData& data) : data_(data), crowd_(dtAllocCrowd()) {
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &data.mesh())) {
    // The destructor does not run when a constructor throws, so the crowd is released here.
    // dtFreeCrowd accepts null.
    dtFreeCrowd(crowd_);
    throw std::runtime_error("the navigation crowd could not be set up");
  }
  SetAvoidanceLevels(*crowd_);
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

int NavCrowd::Add(const glm::vec3& position, const NavAgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  const float pos[3] = {position.x, position.y, position.z};
  return crowd_->addAgent(pos, &p);
}

void NavCrowd::Remove(int index) { crowd_->removeAgent(index); }

void NavCrowd::SetParams(int index, const NavAgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  crowd_->updateAgentParameters(index, &p);
}

// Replaces the agent's corridor with the polygons from `first` on; polygons[first] must be the one
// it stands on. Nothing changes when there is no polygon left to follow. Of a list of 300, the
// first 255 are kept, and the last one kept becomes the target polygon.
void NavCrowd::Follow(int index, const std::vector<std::uint32_t>& polygons, std::size_t first, const glm::vec3& end) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  if (!agent || first >= polygons.size()) return;
  // The corridor holds one polygon fewer than its capacity.
  const int count = std::min(static_cast<int>(polygons.size() - first), kMaxCorners - 1);
  const float target[3] = {end.x, end.y, end.z};
  // The crowd's own move request, filled in as its path planner would on success.
  agent->corridor.setCorridor(target, polygons.data() + first, count);
  // A valid target without a queue reference makes the crowd steer along this corridor at once
  // instead of asking its path queue for one.
  agent->targetState = DT_CROWDAGENT_TARGET_VALID;
  agent->targetRef = polygons[first + static_cast<std::size_t>(count) - 1];
  dtVcopy(agent->targetPos, target);
  agent->targetPathqRef = DT_PATHQ_INVALID;
  agent->targetReplan = false;
  agent->targetReplanTime = 0.0f;
  agent->partial = false;
}

bool NavCrowd::MoveTarget(int index, std::uint32_t polygon, const glm::vec3& end) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  if (!agent || agent->corridor.getPathCount() == 0 || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  const float target[3] = {end.x, end.y, end.z};
  // The corridor is altered by this call, before its last polygon can be compared, which is why a
  // false result may leave it changed.
  if (!agent->corridor.moveTargetPosition(target, &data_.query(), crowd_->getFilter(0)) ||
      agent->corridor.getLastPoly() != polygon) {
    return false;
  }
  agent->targetRef = polygon;
  // Read back from the corridor because moving along the surface may end at a slightly different
  // point than `end`.
  dtVcopy(agent->targetPos, agent->corridor.getTarget());
  return true;
}

void NavCrowd::StopFollowing(int index) { crowd_->resetMoveTarget(index); }

bool NavCrowd::Relocate(int index, const glm::vec3& extents) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  if (!agent) return false;
  const float ext[3] = {extents.x, extents.y, extents.z};
  dtPolyRef ref = 0;
  float nearest[3];
  data_.query().findNearestPoly(agent->npos, ext, crowd_->getFilter(0), &ref, nearest);
  // Done before the result is tested, so the old target is dropped even when no polygon is near.
  crowd_->resetMoveTarget(index);
  if (!ref) return false;
  // The corridor shrinks to the one polygon found. The cached walls around the old spot go with
  // it, and the walking state is set because Detour does not move agents it has marked invalid.
  agent->corridor.reset(ref, nearest);
  agent->boundary.reset();
  dtVcopy(agent->npos, nearest);
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  return true;
}

// The index of these readers must be a slot of the crowd: Detour returns null for one out of
// range, and that is not tested here.
glm::vec3 NavCrowd::Position(int index) const { return ToGlm(crowd_->getAgent(index)->npos); }
glm::vec3 NavCrowd::Velocity(int index) const { return ToGlm(crowd_->getAgent(index)->vel); }
// nvel is the velocity chosen after avoidance; vel is what the agent reached within its
// acceleration limit.
glm::vec3 NavCrowd::DesiredVelocity(int index) const { return ToGlm(crowd_->getAgent(index)->nvel); }

std::uint32_t NavCrowd::Polygon(int index) const { return crowd_->getAgent(index)->corridor.getFirstPoly(); }

bool NavCrowd::OnMesh(int index) const {
  const dtCrowdAgent* agent = crowd_->getAgent(index);
  // The polygon is checked against the mesh as well, because a rebuilt tile makes old references
  // invalid while the agent's state still says walking.
  return agent->active && agent->state == DT_CROWDAGENT_STATE_WALKING &&
         data_.mesh().isValidPolyRef(agent->corridor.getFirstPoly());
}

bool NavCrowd::CorridorValid(int index) const {
  const dtCrowdAgent* agent = crowd_->getAgent(index);
  const dtPolyRef* path = agent->corridor.getPath();
  for (int i = 0; i < agent->corridor.getPathCount(); ++i) {
    if (!data_.mesh().isValidPolyRef(path[i])) return false;
  }
  // An empty corridor passes the loop untouched but does not count as valid.
  return agent->corridor.getPathCount() > 0;
}

// The span points into corners_, which the agents share, so a call for another agent overwrites it
// too.
std::span<const NavCorner> NavCrowd::Corners(int index) const {
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  dtPathCorridor& corridor = agent->corridor;
  if (corridor.getPathCount() == 0) return {};
  float verts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  const int count = corridor.findCorners(verts, flags, refs, kMaxCorners, &data_.query(), crowd_->getFilter(0));
  for (int i = 0; i < count; ++i) {
    NavCorner& corner = corners_[static_cast<std::size_t>(i)];
    corner.position = ToGlm(&verts[i * 3]);
    unsigned char area = 0;
    if (refs[i] && dtStatusSucceed(data_.mesh().getPolyArea(refs[i], &area))) {
      corner.area = area;
    } else {
      // Detour gives the corridor's end no polygon, so the last corner takes the area of the one
      // before it.
      corner.area = i > 0 ? corners_[static_cast<std::size_t>(i - 1)].area : 0;
    }
  }
  return {corners_.data(), static_cast<std::size_t>(count)};
}

namespace {

// Xor followed by a multiplication makes the order of the polygons count, not only which ones they
// are.
std::uint64_t HashPolygons(const dtPolyRef* polygons, int count) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < count; ++i) hash = (hash ^ polygons[i]) * 1099511628211ull;
  return hash;
}

float Distance(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

}  // namespace

// Adds a fresh measure from the agent to the next corner to a remembered length for the rest. With
// the corner 3 m ahead and 12 m beyond it the result is 15; a step later 2.9 + 12 needs no new
// string pulling past the corner.
float NavCrowd::PathLength(int index) const {
  dtCrowdAgent* agent = crowd_->getEditableAgent(index);
  if (!agent) return 0.0f;
  dtPathCorridor& corridor = agent->corridor;
  const int count = corridor.getPathCount();
  if (count == 0) return 0.0f;
  // The first corners as Corners finds them (the same pruning of the one under foot).
  float verts[(kHeadCorners + 1) * 3];
  unsigned char flags[kHeadCorners + 1];
  dtPolyRef refs[kHeadCorners + 1];
  // One corner more than needed is asked for, since findCorners drops a leading corner that the
  // agent is practically standing on.
  const int head = corridor.findCorners(verts, flags, refs, kHeadCorners + 1, &data_.query(), crowd_->getFilter(0));
  float length = 0.0f;
  const float* from = agent->npos;
  for (int i = 0; i < head; ++i) {
    length += Distance(from, &verts[i * 3]);
    from = &verts[i * 3];
  }
  // The end flag means the corners found already reach the target, so there is no tail to add.
  if (head == 0 || (flags[head - 1] & DT_STRAIGHTPATH_END)) return length;
  // The rest: Detour's string pulling goes on from the last corner over the corridor
  // from the polygon that corner leads into.
  const dtPolyRef* path = corridor.getPath();
  const dtPolyRef into = refs[head - 1];
  int first = 0;
  while (first < count && path[first] != into) ++first;
  if (first == count) {
    // Not on the corridor (never expected): measured in full.
    float sum = 0.0f;
    glm::vec3 at = ToGlm(agent->npos);
    for (const NavCorner& corner : Corners(index)) {
      sum += glm::distance(at, corner.position);
      at = corner.position;
    }
    return sum;
  }
  KnownTail& tail = tails_[static_cast<std::size_t>(index)];
  const glm::vec3 corner = ToGlm(from);
  const glm::vec3 end = ToGlm(corridor.getTarget());
  const std::uint64_t hash = HashPolygons(path + first, count - first);
  // The stored key covers all that the tail's length depends on, so an entry left by an earlier
  // agent in this slot is only used if it fits. The hash spares keeping a copy of the polygon
  // list.
  if (!tail.valid || tail.from != corner || tail.end != end || tail.fromPolygon != into ||
      tail.polygons != count - first || tail.corridorHash != hash) {
    float rest[kMaxCorners * 3];
    int restCount = 0;
    data_.query().findStraightPath(from, corridor.getTarget(), path + first, count - first, rest, nullptr, nullptr,
                                   &restCount, kMaxCorners, 0);
    float sum = 0.0f;
    // Point 0 is the corner itself, so the sum starts with the segment from 0 to 1.
    for (int i = 1; i < restCount; ++i) sum += Distance(&rest[(i - 1) * 3], &rest[i * 3]);
    tail = {corner, end, into, count - first, hash, sum, true};
  }
  return length + tail.length;
}

// The span views Detour's own storage, so read it before the corridor is changed or the crowd is
// stepped.
std::span<const std::uint32_t> NavCrowd::CorridorPolygons(int index) const {
  const dtPathCorridor& corridor = crowd_->getAgent(index)->corridor;
  return {corridor.getPath(), static_cast<std::size_t>(corridor.getPathCount())};
}

void NavCrowd::Update(float dt) { crowd_->update(dt, nullptr); }

}  // namespace engine
