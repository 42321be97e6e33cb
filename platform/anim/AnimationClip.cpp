/*
 * Names the serialized fields of a clip, its curves and its events for a FieldVisitor; the clip
 * hands over both lists, whose elements have a Visit of their own.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/content/FieldVisitor.h"

namespace engine {

void AnimationClip::Curve::Visit(FieldVisitor& v) {
  v.Field("path", path);
  v.Field("property", property);
  v.Field("interpolation", interpolation);
  v.Field("keys", keys);
}

void AnimationClip::Event::Visit(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("function", function);
}

void AnimationClip::Visit(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("length", length);
  v.Field("loop", loop);
  v.Field("curves", curves);
  v.Field("events", events);
}

}  // namespace engine
