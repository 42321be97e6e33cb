/*
 * Interpolates between two camera poses.
 */
#include "platform/camera/CameraPose.h"

namespace engine {

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight) {
  // Weights outside 0..1 return an end pose unchanged. Between them, fields of view 60 and 40 at
  // 0.25 give 55.
  if (weight <= 0.0f) return from;
  if (weight >= 1.0f) return to;
  CameraPose pose;
  pose.position = glm::mix(from.position, to.position, weight);
  pose.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
  pose.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, weight);
  return pose;
}

}  // namespace engine
