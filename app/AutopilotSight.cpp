/*
 * Delays what the autopilot sees: Look stamps each sight with a clock that only its own deltaTime
 * advances, and Recalled reads the front of the queue.
 */
#include "app/AutopilotSight.h"

#include "platform/render/Camera.h"

namespace stonewall::app {

AutopilotSight::OnScreen AutopilotSight::PictureOf(const engine::Camera& camera) {
  const float width = static_cast<float>(camera.pixelWidth()), height = static_cast<float>(camera.pixelHeight());
  // The camera is held by reference and must outlive the returned function; the picture size is
  // fixed at this call.
  return [&camera, width, height](const glm::vec3& point) {
    const glm::vec3 at = camera.WorldToScreenPoint(point);
    return at.z > 0.0f && at.x >= 0.0f && at.x <= width && at.y >= 0.0f && at.y <= height;
  };
}

void AutopilotSight::Look(float deltaTime, const glm::vec3& self, const std::vector<glm::vec3>& others,
                          const OnScreen& onScreen) {
  clock_ += deltaTime;
  Sight sight;
  sight.time = clock_;
  for (const glm::vec3& other : others) sight.places.push_back(Perceived(self, other, onScreen));
  sights_.push_back(std::move(sight));
  // Keep the newest sight that is at least `delay_` old, and everything after it.
  while (sights_.size() > 1 && clock_ - sights_[1].time >= delay_) sights_.pop_front();
}

const std::vector<glm::vec3>& AutopilotSight::Recalled() const {
  // Until the first sight is old enough, nobody has been noticed yet.
  if (sights_.empty() || clock_ - sights_.front().time < delay_) return none_;
  return sights_.front().places;
}

}  // namespace stonewall::app
