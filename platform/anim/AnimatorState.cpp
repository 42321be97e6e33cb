/*
 * Ties states, blend trees and their children to their content keys, each level visiting its own.
 */
#include "platform/anim/AnimatorState.h"

#include "platform/content/FieldVisitor.h"

namespace engine {

void AnimatorState::BlendTree::Child::Visit(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("threshold", threshold);
}

void AnimatorState::BlendTree::Visit(FieldVisitor& v) {
  v.Field("parameter", parameter);
  v.Field("children", children);
}

void AnimatorState::Visit(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("clip", clip);
  // Clip and tree are both visited; choosing between them is left to AnimatorGraph::Build.
  v.Field("blendTree", blendTree);
  v.Field("speed", speed);
  v.Field("speedParameter", speedParameter);
}

}  // namespace engine
