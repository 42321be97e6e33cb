/*
 * Forwards point and path queries to the current NavMeshWorld, looked up anew on every call, so
 * that callers need not hold a world themselves.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshWorld.h"

namespace engine {

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  return NavMeshWorld::Current().SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
  return NavMeshWorld::Current().CalculatePath(from, to, areaMask, path);
}

}  // namespace engine
