/*
 * Merges the opaque shapes under an object into one world-space mesh. A walk down the object tree
 * collects the shapes that may merge, each with its world matrix and bounding radius; the list is
 * sorted by radius, and the shapes are then transformed and appended to shared vertex and index
 * lists. The bounding sphere comes last because it is measured over the finished vertices.
 */
#include "platform/render/StaticGeometry.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/SilhouetteRenderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(StaticGeometry)

void StaticGeometry::Visit(FieldVisitor&) {}

// A null batch_ is what triggers the build. An object with nothing to merge still gets a non-null,
// empty batch, so its tree is not walked again.
const std::shared_ptr<const StaticBatch>& StaticGeometry::Batch() {
  if (!batch_) batch_ = std::make_shared<const StaticBatch>(BuildStaticBatch(gameObject()));
  return batch_;
}

// Ignores whether the renderer is enabled; the gatherer tests that itself before asking.
bool MergesIntoStaticBatch(const MeshRenderer& renderer, const SilhouetteRenderer* silhouette) {
  return renderer.hasValidMesh() && !renderer.material.transparent && !renderer.castsBlobShadow && !silhouette;
}

namespace {

struct Shape {
  const MeshRenderer* renderer;
  glm::mat4 model;
  float radius;
};

class ShapeGatherer {
 public:
  std::vector<Shape> shapes;
  bool holdsOthers = false;

  // The silhouette pointer is passed by value, so one found here covers this object and its
  // children but not its siblings.
  void Visit(const GameObject& object, const SilhouetteRenderer* silhouette) {
    if (object.IsDestroyed()) return;
    if (!object.activeSelf()) {
      holdsOthers = true;  // it may come on later: drawn on its own then
      return;
    }
    // Looked up before the components are walked, so it applies to this object's own renderers
    // whatever order the components are in.
    if (auto* own = object.GetComponent<SilhouetteRenderer>(); own && own->enabled() && !own->IsDestroyed()) {
      silhouette = own;
    }
    for (const auto& component : object.components()) {
      if (component->IsDestroyed()) continue;
      if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
        if (renderer->enabled() && MergesIntoStaticBatch(*renderer, silhouette)) {
          const glm::mat4 model = renderer->localToWorldMatrix();
          const float aspect = renderer->mesh == MeshKind::Capsule ? renderer->capsuleAspect() : 1.0f;
          shapes.push_back({renderer, model, BoundingRadius(model, aspect)});
        } else {
          holdsOthers = true;
        }
      } else if (dynamic_cast<const ParticleSystem*>(component.get()) ||
                 dynamic_cast<const DirectionalLight*>(component.get())) {
        holdsOthers = true;
      }
    }
    for (const auto& child : object.children()) Visit(*child, silhouette);
  }
};

void Append(const Shape& shape, StaticBatch& batch) {
  const MeshRenderer& renderer = *shape.renderer;
  const MeshData mesh =
      renderer.mesh == MeshKind::Capsule ? MakeCapsule(renderer.capsuleAspect()) : MakeMesh(renderer.mesh);
  const glm::mat3 linear(shape.model);
  const float determinant = glm::determinant(linear);
  if (std::abs(determinant) < 1e-12f) return;  // squashed flat: nothing to draw
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale. The
  // inverse needs a non-zero determinant, which the test above ensures.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  // A mesh's indices count from 0, so they are shifted past the vertices already present: with 240
  // in the batch, index 5 becomes 245.
  const auto first = static_cast<std::uint32_t>(batch.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    StaticVertex out;
    out.position = glm::vec3(shape.model * glm::vec4(v.position, 1.0f));
    out.normal = glm::normalize(normalMatrix * v.normal);
    out.color = renderer.material.color;
    out.lit = renderer.material.lit ? 1.0f : 0.0f;
    batch.vertices.push_back(out);
  }
  // A mirroring transform turns the winding around: two corners swap back.
  const bool mirrored = determinant < 0.0f;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    batch.indices.push_back(first + mesh.indices[i]);
    batch.indices.push_back(first + mesh.indices[mirrored ? i + 2 : i + 1]);
    batch.indices.push_back(first + mesh.indices[mirrored ? i + 1 : i + 2]);
  }
  ++batch.shapes;
}

}  // namespace

StaticBatch BuildStaticBatch(const GameObject& root) {
  ShapeGatherer gatherer;
  gatherer.Visit(root, nullptr);
  std::vector<Shape>& shapes = gatherer.shapes;
  // Stable, so shapes of equal radius keep the order of the tree walk.
  std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.radius < b.radius; });
  StaticBatch batch;
  batch.holdsOthers = gatherer.holdsOthers;
  for (const Shape& shape : shapes) Append(shape, batch);
  // Without vertices there is no first corner to start the box from; centre and radius stay zero.
  if (batch.vertices.empty()) return batch;
  glm::vec3 low(batch.vertices[0].position), high(low);
  for (const StaticVertex& v : batch.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  batch.centre = 0.5f * (low + high);
  // Half the box's diagonal, so the sphere reaches its corners: a 6 by 8 by 0 box gives radius 5.
  batch.radius = 0.5f * glm::length(high - low);
  return batch;
}

}  // namespace engine
