#include "platform/camera/CameraBody.h"

#include <cmath>

namespace engine {
namespace {
// ln(100): after `damping` seconds 1 % of the gap is left.
constexpr float kDampingLog = 4.605170186f;
}  // namespace

glm::vec3 CameraBody::Damp(const glm::vec3& current, const glm::vec3& desired, float deltaTime) const {
  if (damping <= 0.0f) return desired;
  if (deltaTime <= 0.0f) return current;
  const float closed = 1.0f - std::exp(-kDampingLog * deltaTime / damping);
  return current + (desired - current) * closed;
}

}  // namespace engine
