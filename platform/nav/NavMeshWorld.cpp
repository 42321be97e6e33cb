/*
 * Owns the navigation mesh and keeps obstacles and agents attached to it as it is replaced. A
 * loaded scene's sources become build input, then a baked or freshly built mesh, which Install
 * puts in place with a new crowd. Obstacle edits are recorded at once but reach the tiles in a
 * flush, which queries and the frame step run first. Obstacle entries and registered agents
 * outlive any one mesh, so they can be put onto the next.
 */
#include "platform/nav/NavMeshWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RecyclingHeap.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"

namespace engine {
namespace {

constexpr int kReservedBlocks = 8;

}  // namespace

NavMeshWorld::NavMeshWorld() : engine_(&Engine::Current()) {
  // Room for the obstacles of a crowded match (buildings come and go in play).
  obstacleComponents_.reserve(128);
  obstacles_.reserve(128);
  hookId_ = engine_->AddPhaseHook(FramePhase::AfterUpdate, [this] { Step(Time::deltaTime); });
  // The scene manager may outlive this module by a moment, never the reverse, but a
  // handler must not reach a world that is gone.
  std::weak_ptr<bool> alive = alive_;
  engine_->scenes().sceneLoaded.Subscribe(Handler<Scene&>(
      [this, alive](Scene& scene) {
        if (!alive.expired()) OnSceneLoaded(scene);
      },
      this));
}

// Components may outlive the world, so their back pointers are cleared; their OnDisable and
// OnDestroy then skip unregistering.
NavMeshWorld::~NavMeshWorld() {
  engine_->RemovePhaseHook(hookId_);
  for (NavMeshAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    agent->hasPath_ = false;
    agent->world_ = nullptr;
  }
  for (NavMeshObstacle* obstacle : obstacleComponents_) {
    obstacle->handle_ = 0;
    obstacle->world_ = nullptr;
  }
}

NavMeshWorld& NavMeshWorld::Current() { return Engine::Current().Module<NavMeshWorld>(); }

bool NavMeshWorld::Build(const NavBuildInput& input) {
  std::string error;
  std::unique_ptr<NavMeshData> data = NavMeshData::Build(input, error);
  return Install(std::move(data), error);
}

bool NavMeshWorld::Install(std::unique_ptr<NavMeshData> data, const std::string& error) {
  // Raised even when the build failed, because the old mesh goes away either way.
  ++meshVersion_;
  for (NavMeshAgent* agent : agents_) agent->Detach();
  // The crowd is built over the mesh data, so it goes first.
  crowd_.reset();
  data_.reset();
  // These refs belong to the old mesh's obstacle table and mean nothing in the next one.
  for (auto& entry : obstacles_) entry.second.ref = 0;
  if (!data) {
    lastError_ = error;
    Log::Error("navigation: the navigation mesh could not be built: " + error);
    return false;
  }
  lastError_.clear();
  data_ = std::move(data);
  crowd_ = std::make_unique<NavCrowd>(*data_);
  for (auto& entry : obstacles_) Carve(entry.second);
  // Flushed before agents are placed, so they land on a mesh that already has the obstacles cut
  // out.
  data_->Flush();
  for (NavMeshAgent* agent : agents_) agent->Place();
  // A level's obstacles rebuild tiles like the ones just built: blocks of those
  // sizes wait ready, so carving in a match takes none from the system.
  RecyclingHeap::Shared().Reserve(kReservedBlocks);
  return true;
}

bool NavMeshWorld::BuildFromScene(Scene& scene) {
  std::vector<NavMeshSource*> sources;
  scene.FindComponents(sources);
  NavBuildInput input;
  input.settings = buildSettings;
  // Reset up front, so it stays false when there is no walkable source or no usable bake.
  meshFromBake_ = false;
  if (!AddNavMeshSources(sources, input)) {
    Clear();
    lastError_ = "scene '" + scene.name() + "' has no walkable NavMeshSource";
    return false;
  }
  // A level's baked mesh when its content has one made from this very input.
  if (std::unique_ptr<NavMeshData> baked = nav_bake::LoadForScene(scene.name(), input)) {
    meshFromBake_ = true;
    return Install(std::move(baked), {});
  }
  return Build(input);
}

// Drops the mesh but keeps obstacle entries and agent registrations, which the next Install carves
// and places again.
void NavMeshWorld::Clear() {
  ++meshVersion_;
  for (NavMeshAgent* agent : agents_) agent->Detach();
  crowd_.reset();
  data_.reset();
  for (auto& entry : obstacles_) entry.second.ref = 0;
}

void NavMeshWorld::OnSceneLoaded(Scene& scene) {
  if (scene.FindComponent<NavMeshSource>()) BuildFromScene(scene);
}

double NavMeshWorld::lastBuildMilliseconds() const { return data_ ? data_->buildMilliseconds() : 0.0; }
int NavMeshWorld::tileCount() const { return data_ ? data_->tileCount() : 0; }
int NavMeshWorld::polygonCount() const { return data_ ? data_->polygonCount() : 0; }

bool NavMeshWorld::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written as a negated comparison so that a NaN distance is refused too.
  if (!data_ || !(maxDistance >= 0.0f)) return false;
  ApplyObstacleChanges();
  std::uint32_t polygon = 0;
  glm::vec3 nearest;
  if (!FindNearest(source, glm::vec3(maxDistance), areaMask, polygon, nearest)) return false;
  const float distance = glm::distance(source, nearest);
  // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
  // offset by (0.8, 0, 0.8) is about 1.13 away and is rejected.
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.distance = distance;
  // Area 0 gives mask 1, area 3 gives mask 8.
  hit.mask = 1 << AreaOf(polygon);
  hit.hit = true;
  return true;
}

bool NavMeshWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
  path.Clear();
  if (!data_) return false;
  ApplyObstacleChanges();
  std::uint32_t startRef = 0;
  glm::vec3 start;
  if (!FindNearest(from, queryExtents, areaMask, startRef, start)) return false;
  return FindPathFrom(startRef, start, to, areaMask, path) != NavMeshPathStatus::PathInvalid;
}

void NavMeshWorld::Carve(Obstacle& obstacle) {
  if (!data_) return;
  ++meshVersion_;
  // Grown by the agent radius, as the walls of the static mesh are, and down to
  // below a step so it always reaches the floor it stands on.
  const NavBuildSettings& s = data_->settings();
  // Lowering the centre and growing the half height by the same amount keeps the top in place and
  // drops the bottom by a full climb: with climb 0.4, a box from 0 to 2 becomes -0.4 to 2.
  const float drop = s.agentMaxClimb * 0.5f;
  const glm::vec3 half = obstacle.halfExtents + glm::vec3(s.agentRadius, drop, s.agentRadius);
  const glm::vec3 center = obstacle.center - glm::vec3(0.0f, drop, 0.0f);
  if (!data_->AddBoxObstacle(center, half, obstacle.yaw, obstacle.ref)) {
    // The entry stays with ref 0, so a later Install tries it again and removal leaves the mesh
    // alone.
    obstacle.ref = 0;
    Log::Warning("navigation: an obstacle was not carved: the obstacle table is full");
  }
}

// Works without a mesh as well: the entry waits with ref 0 until Install carves it. Handles start
// at 1, which lets NavMeshObstacle use 0 for "not carved".
int NavMeshWorld::AddObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw) {
  const int handle = nextObstacle_++;
  if (obstacles_.capacity() == obstacles_.size()) obstacles_.reserve(std::max<std::size_t>(64, obstacles_.size() * 2));
  obstacles_.emplace_back(handle, Obstacle{center, glm::abs(halfExtents), yaw, 0});
  Obstacle& obstacle = obstacles_.back().second;
  Carve(obstacle);
  return handle;
}

void NavMeshWorld::RemoveObstacle(int handle) {
  // Binary search holds because handles are appended in growing order and erasing keeps that
  // order; an unknown handle is ignored.
  auto it = std::lower_bound(obstacles_.begin(), obstacles_.end(), handle,
                             [](const std::pair<int, Obstacle>& entry, int h) { return entry.first < h; });
  if (it == obstacles_.end() || it->first != handle) return;
  ++meshVersion_;
  if (data_ && it->second.ref) data_->RemoveObstacle(it->second.ref);
  obstacles_.erase(it);
}

void NavMeshWorld::ApplyObstacleChanges() {
  if (!data_) return;
  // Runs before the pending check, since a moved component queues its removal and new carving
  // here. Refresh changes obstacles_, not the list being walked.
  for (std::size_t i = 0; i < obstacleComponents_.size(); ++i) obstacleComponents_[i]->Refresh(*this);
  if (!data_->HasPendingChanges()) return;
  ++meshVersion_;
  data_->Flush();
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterMeshChange();
}

// Obstacle changes go first so agents prepare against the current tiles. With dt 0 the crowd
// stands still, but agents still prepare and finish.
void NavMeshWorld::Step(float dt) {
  if (!crowd_) return;
  ApplyObstacleChanges();
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->PrepareStep();
  if (dt > 0.0f) crowd_->Update(dt);
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->FinishStep(dt);
}

void NavMeshWorld::RegisterAgent(NavMeshAgent& agent) {
  if (agent.world_ == this) return;
  agents_.push_back(&agent);
  agent.world_ = this;
  // Without a crowd the agent only joins the list, and Install places it once a mesh exists.
  if (crowd_) agent.Place();
}

void NavMeshWorld::UnregisterAgent(NavMeshAgent& agent) {
  if (agent.world_ != this) return;
  agent.Detach();
  agent.world_ = nullptr;
  std::erase(agents_, &agent);
}

void NavMeshWorld::RegisterObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.world_ == this) return;
  obstacleComponents_.push_back(&obstacle);
  obstacle.world_ = this;
  obstacle.Carve(*this);
}

void NavMeshWorld::UnregisterObstacle(NavMeshObstacle& obstacle) {
  // A second call, such as destroy after disable, ends here because world_ is already null.
  if (obstacle.world_ != this) return;
  obstacle.Uncarve(*this);
  obstacle.world_ = nullptr;
  std::erase(obstacleComponents_, &obstacle);
}

}  // namespace engine
