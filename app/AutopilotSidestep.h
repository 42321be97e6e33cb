#pragma once
#include <glm/glm.hpp>

namespace engine {
class RandomGenerator;
}

namespace stonewall::app {

// What a thumb does when its killer runs into something and stays there: after
// `stuckTime` seconds within a small spot it pushes to one side for
// `sidestepTime`, then lets the chase go on.
class AutopilotSidestep {
 public:
  AutopilotSidestep(float stuckTime, float sidestepTime) : stuckTime_(stuckTime), sidestepTime_(sidestepTime) {}

  // True while it steps aside, with the way to push in `direction`. `moving`:
  // the stick is pushed and no swing holds the killer; `ahead`: where it runs.
  bool Update(float deltaTime, glm::vec2 here, glm::vec2 ahead, bool moving, engine::RandomGenerator& random,
              glm::vec2& direction);
  // A swing or a lift: the time stuck starts again.
  void Reset() { stuckFor_ = 0.0f; }

 private:
  float stuckTime_;
  float sidestepTime_;
  glm::vec2 stuckFrom_{0.0f};
  float stuckFor_ = 0.0f;
  glm::vec2 sidestep_{0.0f};
  float sidestepFor_ = 0.0f;
};

}  // namespace stonewall::app
