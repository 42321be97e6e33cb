#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace engine {

// Draws one primitive shape at its object's transform. A model is a template of
// objects each holding one of these (a capsule body, a sphere head, ...).
class MeshRenderer : public Behaviour {
 public:
  MeshKind mesh = MeshKind::Box;
  // The shape's extents in the object's space: a box's sides; the diameters and
  // height of a sphere, capsule, cylinder or cone; a plane's width (x) and depth (z).
  glm::vec3 size{1.0f};
  // Where the shape's centre sits in the object's space.
  glm::vec3 center{0.0f};
  Material material;
  // A soft dark disc on the ground under the shape (characters).
  bool castsBlobShadow = false;
  // The disc's radius in world units; 0 sizes it from the shape.
  float blobShadowRadius = 0.0f;

  void Visit(FieldVisitor& visitor) override;
  // Reports a mesh number that names no shape (such a renderer draws nothing).
  void Awake() override;

  bool hasValidMesh() const;

  // The shape's own matrix within the object (centre and size). A capsule is scaled
  // by its diameter only: its height goes into the mesh, so the ends stay round.
  glm::mat4 shapeMatrix() const;
  // Height over diameter of the capsule mesh to draw (at least 1).
  float capsuleAspect() const;
  glm::mat4 localToWorldMatrix() const;
};

}  // namespace engine
