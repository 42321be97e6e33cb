#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/StaticBatch.h"

namespace engine {

class MeshRenderer;
class SilhouetteRenderer;

// Marks an object whose shapes, and those of everything under it, stay where
// they are for as long as it is loaded (an arena's ground, walls and clutter).
// The renderer merges their opaque shapes into one mesh the first time it
// draws them and draws that mesh in one call from then on. Shapes that blend,
// cast a blob shadow or show a silhouette are still drawn one by one. Moving,
// switching or adding shapes under it afterwards is not seen; switching the
// marked object itself off hides them all.
class StaticGeometry final : public Behaviour {
 public:
  void Visit(FieldVisitor& visitor) override;

  // The merged mesh, built from the objects under it on the first call.
  const std::shared_ptr<const StaticBatch>& Batch();

 private:
  std::shared_ptr<const StaticBatch> batch_;
};

// Whether a renderer under a StaticGeometry goes into its merged mesh;
// `silhouette` is the nearest enabled SilhouetteRenderer above it, if any.
bool MergesIntoStaticBatch(const MeshRenderer& renderer, const SilhouetteRenderer* silhouette);

// The merged mesh of everything under `root` (its own shapes included), as
// drawn when no silhouette is shown above it.
StaticBatch BuildStaticBatch(const GameObject& root);

}  // namespace engine
