/*
 * Ties an object's box to a carved obstacle in the navigation world. Enabling registers the
 * component, and the world calls back Carve; disabling or destroying has it call Uncarve. In
 * between, the world calls Refresh, which carves again once the box differs enough from the one
 * last carved.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::Visit(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("size", size);
}

void NavMeshObstacle::OnEnable() { NavMeshWorld::Current().RegisterObstacle(*this); }

void NavMeshObstacle::OnDisable() {
  if (world_) world_->UnregisterObstacle(*this);
}

// Does nothing after OnDisable, since unregistering clears world_.
void NavMeshObstacle::OnDestroy() {
  if (world_) world_->UnregisterObstacle(*this);
}

NavMeshObstacle::Box NavMeshObstacle::WorldBox() const {
  const Transform& t = transform();
  Box box;
  box.center = t.TransformPoint(center);
  box.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
  const glm::vec3 forward = t.forward();
  // Forward (1, 0, 0) gives atan2(1, 0), a quarter turn; a forward pointing straight up or down
  // has no heading, so yaw is 0.
  box.yaw = (forward.x * forward.x + forward.z * forward.z) > 1e-8f ? std::atan2(forward.x, forward.z) : 0.0f;
  return box;
}

void NavMeshObstacle::Carve(NavMeshWorld& world) {
  carved_ = WorldBox();
  handle_ = world.AddObstacle(carved_.center, carved_.halfExtents, carved_.yaw);
}

void NavMeshObstacle::Uncarve(NavMeshWorld& world) {
  if (handle_) world.RemoveObstacle(handle_);
  handle_ = 0;
}

void NavMeshObstacle::Refresh(NavMeshWorld& world) {
  const std::uint64_t version = transform().worldVersion();
  if (version == seenTransform_ && center == seenCenter_ && size == seenSize_) return;
  seenTransform_ = version;
  seenCenter_ = center;
  seenSize_ = size;
  const Box now = WorldBox();
  const float moved = glm::distance(now.center, carved_.center) + glm::distance(now.halfExtents, carved_.halfExtents);
  // Wrapped, so turning from 3.1 to -3.1 counts as about 0.08, not 6.2.
  const float turned = std::abs(std::remainder(now.yaw - carved_.yaw, 2.0f * 3.14159265f));
  // Measured from the carved box, so slow drift adds up until it recarves.
  if (moved <= 1e-3f && turned <= 1e-3f) return;
  Uncarve(world);
  Carve(world);
}

}  // namespace engine
