/*
 * Ties a parameter's members to their keys in the content data, without checking them.
 */
#include "platform/anim/AnimatorParameter.h"

#include "platform/content/FieldVisitor.h"

namespace engine {

void AnimatorParameter::Visit(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("type", type);
  v.Field("defaultFloat", defaultFloat);
  v.Field("defaultBool", defaultBool);
}

}  // namespace engine
