/*
 * Holds one shape's settings and derives its matrices from them on each call, so a changed field
 * needs no refresh. A capsule's height is left out of shapeMatrix and given by capsuleAspect
 * instead, so whoever draws one needs both.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Visit(FieldVisitor& visitor) {
  visitor.Field("mesh", mesh);
  visitor.Field("size", size);
  visitor.Field("center", center);
  visitor.Field("material", material);
  visitor.Field("castsBlobShadow", castsBlobShadow);
  visitor.Field("blobShadowRadius", blobShadowRadius);
}

void MeshRenderer::Awake() {
  if (!hasValidMesh()) {
    Log::Error("renderer: MeshRenderer on '" + gameObject().name() + "': mesh " + std::to_string(static_cast<int>(mesh)) +
               " names no shape (0 to " + std::to_string(kMeshKindCount - 1) + "); it draws nothing");
  }
}

// Compared as a number because content can store one outside the enum, such as 6 or -1.
bool MeshRenderer::hasValidMesh() const {
  const int kind = static_cast<int>(mesh);
  return kind >= 0 && kind < kMeshKindCount;
}

namespace {
float CapsuleDiameter(const glm::vec3& size) { return std::max(size.x, size.z); }
}  // namespace

glm::mat4 MeshRenderer::shapeMatrix() const {
  glm::vec3 scale = size;
  if (mesh == MeshKind::Capsule) scale.y = CapsuleDiameter(size);
  return glm::scale(glm::translate(glm::mat4(1.0f), center), scale);
}

float MeshRenderer::capsuleAspect() const {
  const float diameter = CapsuleDiameter(size);
  // Size (1, 3, 0.5) has diameter 1 and gives 3. A zero diameter gives 1 instead of dividing by
  // it.
  return diameter > 0.0f ? std::max(1.0f, size.y / diameter) : 1.0f;
}

glm::mat4 MeshRenderer::localToWorldMatrix() const {
  return transform().localToWorldMatrix() * shapeMatrix();
}

}  // namespace engine
