#include "app/AutopilotNoviceSurvivor.h"

#include "app/AutopilotNoviceMoves.h"
#include "platform/core/Transform.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall::app {
namespace {
constexpr float kWallLookAhead = 1.8f;  // how far ahead a wall makes it turn
constexpr float kWallSight = 2.5f;  // walls this near push it off
// Late eyes and the moment the turn takes bring the killer some two units nearer
// than it looked: a person who has seen it coming lets go while it still looks
// six to eight steps away, so that the building rises in front of it, not on it.
float DrawBuildRange(engine::RandomGenerator& random) { return random.Range(6.5f, 8.5f); }
}  // namespace

AutopilotNoviceSurvivor::AutopilotNoviceSurvivor(engine::RandomGenerator& random)
    : random_(&random), buildRange_(DrawBuildRange(random)) {}

StickIntent AutopilotNoviceSurvivor::Update(float deltaTime, const engine::Transform& self,
                                            const std::vector<glm::vec3>& killersSeen) {
  const glm::vec3 position = self.position();
  const glm::vec2 here = steering::Ground(position);
  std::vector<glm::vec2> killers;
  for (const glm::vec3& killer : killersSeen) killers.push_back(steering::Ground(killer));
  sinceBuild_ += deltaTime;
  const int nearest = steering::Nearest(here, killers);
  const float distance = nearest >= 0 ? glm::distance(here, killers[nearest]) : 1e9f;
  if (nearest >= 0 && lastDistance_ >= 0.0f && deltaTime > 0.0f) {
    closingSpeed_ += ((lastDistance_ - distance) / deltaTime - closingSpeed_) * 0.2f;
  }
  lastDistance_ = nearest >= 0 ? distance : -1.0f;

  StickIntent intent;
  if (turning_ && nearest >= 0) {
    // Towards the killer so that the building rises between them; how long the
    // turn takes is a guess, not a look at the character's facing.
    intent.hold = true;
    intent.direction = novice::Turned(glm::normalize(killers[nearest] - here + glm::vec2(1e-6f)), novice::ThumbError(*random_));
    turnLeft_ -= deltaTime;
    if (turnLeft_ <= 0.0f) {
      intent.lift = true;
      turning_ = false;
      sinceBuild_ = 0.0f;
      decideIn_ = 0.0f;
      buildRange_ = DrawBuildRange(*random_);
    }
    return intent;
  }
  turning_ = false;
  if (nearest >= 0 && steering::ShouldBuild(distance, closingSpeed_, sinceBuild_, buildRange_)) {
    turning_ = true;
    turnLeft_ = random_->Range(0.12f, 0.3f);
    intent.hold = true;
    intent.direction = killers[nearest] - here;
    return intent;
  }
  decideIn_ -= deltaTime;
  if (decideIn_ <= 0.0f) {
    Decide(position, killers);
    decideIn_ = random_->Range(0.2f, 0.35f);
  }
  intent.hold = glm::length(direction_) > 1e-4f;
  intent.direction = direction_;
  return intent;
}

void AutopilotNoviceSurvivor::Decide(const glm::vec3& self, const std::vector<glm::vec2>& killers) {
  const glm::vec2 here = steering::Ground(self);
  glm::vec2 away(0.0f);
  for (glm::vec2 killer : killers) {
    const glm::vec2 offset = here - killer;
    const float d2 = glm::dot(offset, offset);
    if (d2 > 1e-6f) away += offset / d2;
  }
  if (glm::length(away) < 1e-6f) return;  // nobody seen: carry on as before
  away = glm::normalize(away);
  // A glance round: away from the killers, not into a wall it sees close by, and
  // keeping to the way it was running rather than changing its mind each time.
  const glm::vec2 previous = glm::length(direction_) > 1e-4f ? glm::normalize(direction_) : away;
  glm::vec2 best = away;
  float bestScore = -1e9f;
  for (glm::vec2 way : steering::Directions(16)) {
    float score = glm::dot(way, away) + 0.6f * glm::dot(way, previous);
    if (novice::Blocked(self, way, kWallSight)) score -= 2.0f;
    if (score > bestScore) {
      bestScore = score;
      best = way;
    }
  }
  direction_ = novice::Turned(best, novice::ThumbError(*random_));
}

}  // namespace stonewall::app
