#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/anim/AnimatorGraph.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;

// One animator's hold on the transforms its graph animates: the targets found by
// path once, their rest pose, and the weighted sum of what plays this frame. A
// property that a playing clip leaves alone contributes its rest value, so blends
// and cross-fades between clips that animate different properties stay whole,
// and a state that leaves a property alone puts it back at rest.
// Sized when bound; a frame allocates nothing.
class AnimatorPose {
 public:
  // Finds the graph's targets below `root` (missing ones are skipped, with a warning)
  // and takes their current local values as the rest pose.
  void Bind(const AnimatorGraph& graph, GameObject& root);
  void Clear();
  bool bound() const { return bound_; }

  void Begin();
  // `value` is a position, an Euler rotation in degrees or a scale, as the channel's property.
  void Add(int channel, const glm::vec3& value, float weight);
  // Writes the blended values to the live targets (every animated property, every time).
  void Apply();

 private:
  struct Slot {
    int target;
    CurveProperty property;
    glm::vec3 restValue;  // position or scale
    glm::quat restRotation;
    glm::vec4 sum;  // xyz, or a quaternion's xyzw
    float weight;
  };

  std::vector<Ref<GameObject>> targets_;
  std::vector<Slot> slots_;
  bool bound_ = false;
};

}  // namespace engine
