#pragma once
#include <glm/glm.hpp>

#include "platform/anim/AnimatorGraph.h"

namespace engine {

// The curve's value at a clip time; before the first key and after the last the
// end keys hold.
glm::vec3 SampleCurve(const AnimatorGraph::Curve& curve, float time);

}  // namespace engine
