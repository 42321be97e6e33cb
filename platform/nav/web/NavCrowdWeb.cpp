// NavCrowd on Detour's crowd compiled to WebAssembly (the browser build).
#include "platform/nav/NavCrowd.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/nav/NavMeshData.h"
#include "platform/nav/web/RecastBridge.h"

namespace engine {
namespace {

// Given to the crowd once at creation; Add and SetParams do not change it.
constexpr float kMaxAgentRadius = 2.0f;

// Flattens the parameters into the order the bridge reads, so the two must change together. The
// avoidance enum travels as its number: Medium becomes 2.0.
struct AgentParams {
  float values[5];
  explicit AgentParams(const NavAgentParams& p)
      : values{p.radius, p.height, p.maxSpeed, p.maxAcceleration, static_cast<float>(static_cast<int>(p.avoidance))} {}
};

struct AgentState {
  glm::vec3 position;
  glm::vec3 velocity;
  glm::vec3 desired;
  std::uint32_t polygon = 0;
};

// The object's address is its identity in the bridge, so a crowd or mesh must stay where it was
// constructed.
std::uintptr_t Key(const void* owner) { return reinterpret_cast<std::uintptr_t>(owner); }

// Fetches the whole agent in one bridge call. The getters below each make that call and keep one
// part.
AgentState State(const NavCrowd* crowd, int index) {
  float out[9];
  AgentState state;
  state.polygon = swnav_crowd_agent(Key(crowd), index, out);
  state.position = {out[0], out[1], out[2]};
  state.velocity = {out[3], out[4], out[5]};
  state.desired = {out[6], out[7], out[8]};
  return state;
}

}  // namespace

// The bridge links the crowd to the mesh by address. If creation fails, the throw means the
// destructor does not run, so no free is sent for this key.
NavCrowd::NavCrowd(NavMeshData& data) : data_(data) {
  if (!swnav_crowd_create(Key(this), Key(&data), kMaxAgents, kMaxAgentRadius)) {
    throw std::runtime_error("the navigation crowd could not be set up");
  }
}

NavCrowd::~NavCrowd() { swnav_crowd_free(Key(this)); }

int NavCrowd::Add(const glm::vec3& position, const NavAgentParams& params) {
  const AgentParams p(params);
  return swnav_crowd_add(Key(this), &position.x, p.values);
}

void NavCrowd::Remove(int index) { swnav_crowd_remove(Key(this), index); }

void NavCrowd::SetParams(int index, const NavAgentParams& params) {
  const AgentParams p(params);
  swnav_crowd_set_params(Key(this), index, p.values);
}

// Sends the polygons from `first` on: with 10 polygons and first 3, the seven from index 3. A
// `first` at or past the end returns without touching what the agent follows. A list that is too
// long loses its tail, while `end` is passed unchanged.
void NavCrowd::Follow(int index, const std::vector<std::uint32_t>& polygons, std::size_t first, const glm::vec3& end) {
  if (first >= polygons.size()) return;
  // The corridor holds one polygon fewer than its capacity.
  const int count = std::min(static_cast<int>(polygons.size() - first), kMaxCorners - 1);
  swnav_crowd_follow(Key(this), index, polygons.data() + first, count, &end.x);
}

bool NavCrowd::MoveTarget(int index, std::uint32_t polygon, const glm::vec3& end) {
  return swnav_crowd_move_target(Key(this), index, polygon, &end.x) != 0;
}

void NavCrowd::StopFollowing(int index) { swnav_crowd_stop(Key(this), index); }

bool NavCrowd::Relocate(int index, const glm::vec3& extents) {
  return swnav_crowd_relocate(Key(this), index, &extents.x) != 0;
}

glm::vec3 NavCrowd::Position(int index) const { return State(this, index).position; }
glm::vec3 NavCrowd::Velocity(int index) const { return State(this, index).velocity; }
glm::vec3 NavCrowd::DesiredVelocity(int index) const { return State(this, index).desired; }
std::uint32_t NavCrowd::Polygon(int index) const { return State(this, index).polygon; }

bool NavCrowd::OnMesh(int index) const { return swnav_crowd_on_mesh(Key(this), index) != 0; }

// An empty corridor counts as invalid, and so does one with a single stale polygon. Detour
// references go stale when their tile is rebuilt.
bool NavCrowd::CorridorValid(int index) const {
  const std::span<const std::uint32_t> polygons = CorridorPolygons(index);
  for (std::uint32_t polygon : polygons) {
    if (!swnav_valid_poly(Key(&data_), polygon)) return false;
  }
  return !polygons.empty();
}

// The span points into corners_, which the next call overwrites, whichever agent it is for.
std::span<const NavCorner> NavCrowd::Corners(int index) const {
  float verts[kMaxCorners * 3];
  std::uint32_t refs[kMaxCorners];
  const int count = swnav_crowd_corners(Key(this), index, verts, refs, kMaxCorners);
  for (int i = 0; i < count; ++i) {
    NavCorner& corner = corners_[static_cast<std::size_t>(i)];
    corner.position = {verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]};
    const int area = refs[i] ? swnav_poly_area(Key(&data_), refs[i]) : -1;
    // Detour gives the path's end no polygon, so a corner without a known area takes that of the
    // corner before it, or 0 if it is the first. Refs of areas 0 and 3 followed by a null ref
    // yield 0, 3, 3.
    corner.area = area >= 0 ? area : (i > 0 ? corners_[static_cast<std::size_t>(i - 1)].area : 0);
  }
  return {corners_.data(), static_cast<std::size_t>(count)};
}

// Sums the straight legs from the agent through its corners: from (0,0,0) by (3,0,4) to (3,0,10)
// is 5 + 6 = 11. At most kMaxCorners corners are counted, and none gives 0. It also overwrites the
// span an earlier Corners call returned.
float NavCrowd::PathLength(int index) const {
  glm::vec3 at = Position(index);
  float length = 0.0f;
  for (const NavCorner& corner : Corners(index)) {
    length += glm::distance(at, corner.position);
    at = corner.position;
  }
  return length;
}

std::span<const std::uint32_t> NavCrowd::CorridorPolygons(int index) const {
  // Detour's corridor lives in the navigation module's memory: a copy, valid until the next call.
  static std::array<std::uint32_t, kMaxCorners> polygons;
  // The array is static and so shared by all crowds and agents; CorridorValid overwrites it too.
  // The min keeps the span inside the array should the reported count be larger.
  const int count = std::min(swnav_crowd_corridor(Key(this), index, polygons.data(), kMaxCorners), kMaxCorners);
  return {polygons.data(), static_cast<std::size_t>(count)};
}

void NavCrowd::Update(float dt) { swnav_crowd_update(Key(this), dt); }

}  // namespace engine
