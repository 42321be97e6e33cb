#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
}

namespace stonewall::app {

// What a person playing for the first time knows of the others: characters in the
// picture where they stand, characters off it only as the edge indicator shows
// them (the way to them, at the edge of the picture), and all of it a moment late.
class AutopilotSight {
 public:
  // `delay` seconds between a sight and the reaction to it.
  explicit AutopilotSight(float delay) : delay_(delay) {}

  // Whether a world point is in the picture.
  using OnScreen = std::function<bool(const glm::vec3&)>;
  // The picture of a camera: in front of it and inside its pixels.
  static OnScreen PictureOf(const engine::Camera& camera);

  // Looks at the picture now: the others' true places, as `onScreen` shows them
  // round `self`.
  void Look(float deltaTime, const glm::vec3& self, const std::vector<glm::vec3>& others, const OnScreen& onScreen);
  // What the reaction acts on: the sight of `delay` seconds ago (the oldest kept
  // until that much has passed).
  const std::vector<glm::vec3>& Recalled() const;
  float delay() const { return delay_; }

  // Where a character at `other` seems to be: where it stands when the picture
  // shows it, else the last point on the way from `self` to it that the picture
  // still shows (where its indicator sits). `onScreen` tells whether a world
  // point is in the picture.
  static glm::vec3 Perceived(const glm::vec3& self, const glm::vec3& other, const OnScreen& onScreen) {
    if (onScreen(other)) return other;
    float inside = 0.0f, outside = 1.0f;
    for (int i = 0; i < 12; ++i) {
      const float middle = 0.5f * (inside + outside);
      (onScreen(self + (other - self) * middle) ? inside : outside) = middle;
    }
    return self + (other - self) * inside;
  }

 private:
  struct Sight {
    float time = 0.0f;
    std::vector<glm::vec3> places;
  };
  float delay_;
  float clock_ = 0.0f;
  std::deque<Sight> sights_;
  std::vector<glm::vec3> none_;
};

}  // namespace stonewall::app
