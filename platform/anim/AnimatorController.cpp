/*
 * Reads the controller's lists field by field, then turns them into an index-based graph held
 * through a shared pointer to const.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_DATA_ASSET(AnimatorController);

void AnimatorController::Visit(FieldVisitor& v) {
  v.Field("parameters", parameters);
  v.Field("clips", clips);
  v.Field("states", states);
  v.Field("defaultState", defaultState);
  v.Field("transitions", transitions);
  // Last, since the build reads the fields visited above.
  Compile();
}

void AnimatorController::Compile() {
  const std::string file = path().empty() ? std::string("AnimatorController") : path() + ".json";
  graph_ = std::make_shared<const AnimatorGraph>(AnimatorGraph::Build(*this, file));
}

// Builds on demand if nothing has compiled yet; a build that throws leaves graph_ unset.
const std::shared_ptr<const AnimatorGraph>& AnimatorController::graph() {
  if (!graph_) Compile();
  return graph_;
}

}  // namespace engine
