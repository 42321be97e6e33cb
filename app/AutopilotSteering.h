#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace stonewall::app {

// What the autopilot asks of the stick this frame. Directions are in the ground
// plane: (x, y) stands for the world's (x, z), as the stick's axes map onto it.
struct StickIntent {
  bool hold = false;            // keep a finger on the stick
  glm::vec2 direction{0.0f};    // where to run while held
  bool lift = false;            // let go now: the player acts (builds or swings)
};

// The autopilot's steering decisions that need no world: plain maths on points in
// the ground plane.
namespace steering {

// A world point in the ground plane.
glm::vec2 Ground(const glm::vec3& world);

// Where a finger holding the stick goes to run along `direction`: past the rim by
// a margin, so that the stick reads full length; the centre for no direction.
glm::vec2 StickPoint(glm::vec2 centre, glm::vec2 reach, glm::vec2 direction);

// `count` unit directions evenly round the circle, the first along +x.
std::vector<glm::vec2> Directions(int count);

// One way a survivor could run, as the navigation mesh sees it.
struct FleeOption {
  glm::vec2 direction{0.0f};  // unit length
  bool reachable = false;     // a short walkable path to the point one step along it
  float openness = 0.0f;      // 0 to 1: how much walkable ground lies beyond that point (0 in a corner)
};

// How good running one step along an option is: far from the nearest killer at
// the point reached, open ground, and close to the way it ran before (no dithering).
// Unreachable options score below every reachable one.
float FleeScore(glm::vec2 self, const std::vector<glm::vec2>& killers, float step, const FleeOption& option,
                glm::vec2 previous);
// The best option's index; -1 when none is reachable.
int ChooseFlee(glm::vec2 self, const std::vector<glm::vec2>& killers, float step,
               const std::vector<FleeOption>& options, glm::vec2 previous);

// The nearest of `points` to `self`; -1 for none.
int Nearest(glm::vec2 self, const std::vector<glm::vec2>& points);

// Whether a survivor should raise a building now: the nearest killer is within
// `range` and closing in, and the last building is long enough ago.
bool ShouldBuild(float killerDistance, float closingSpeed, float sinceLastBuild, float range);

// Whether a point lies within `reach` ahead of someone at `self` facing `facing`
// (unit), within the half-angle whose cosine is `minCos`.
bool InFront(glm::vec2 self, glm::vec2 facing, glm::vec2 point, float reach, float minCos);

// Whether a lift now makes the player's killer swing: no swing runs and it has
// walked at least `attackDistance` (squared units, as the attack counts it) from
// where the last one started.
bool SwingAllowed(const glm::vec3& position, const glm::vec3& lastSwing, float attackDistance, bool swinging);

// The first path corner at least `minDistance` away from `self`, or the last one;
// `fallback` when there are none.
glm::vec2 NextCorner(glm::vec2 self, const std::vector<glm::vec2>& corners, float minDistance, glm::vec2 fallback);

}  // namespace steering
}  // namespace stonewall::app
