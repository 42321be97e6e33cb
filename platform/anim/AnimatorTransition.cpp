/*
 * Ties transitions and their conditions to their content keys.
 */
#include "platform/anim/AnimatorTransition.h"

#include "platform/content/FieldVisitor.h"

namespace engine {

void AnimatorTransition::Condition::Visit(FieldVisitor& v) {
  v.Field("parameter", parameter);
  // Still plain text here: AnimatorGraph::Build turns it into an enum and refuses unknown words.
  v.Field("mode", mode);
  v.Field("threshold", threshold);
}

void AnimatorTransition::Visit(FieldVisitor& v) {
  v.Field("from", from);
  v.Field("to", to);
  v.Field("conditions", conditions);
  v.Field("hasExitTime", hasExitTime);
  v.Field("exitTime", exitTime);
  v.Field("duration", duration);
  v.Field("canTransitionToSelf", canTransitionToSelf);
}

}  // namespace engine
