/*
 * Loads an animation controller's lists through a FieldVisitor and compiles them into the
 * immutable graph that animators share.
 */
#include "platform/anim/AnimationStateMachine.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_DATA_ASSET(AnimationStateMachine);

void AnimationStateMachine::Visit(FieldVisitor& v) {
  v.Field("parameters", parameters);
  v.Field("clips", clips);
  v.Field("states", states);
  v.Field("defaultState", defaultState);
  v.Field("transitions", transitions);
  Compile();
}

void AnimationStateMachine::Compile() {
  const std::string file = path().empty() ? std::string("AnimationStateMachine") : path() + ".json";
  // Each compile makes a new graph object, and animators notice the new pointer. If Build throws,
  // the previous graph stays in place.
  graph_ = std::make_shared<const AnimatorGraph>(AnimatorGraph::Build(*this, file));
}

const std::shared_ptr<const AnimatorGraph>& AnimationStateMachine::graph() {
  if (!graph_) Compile();
  return graph_;
}

}  // namespace engine
