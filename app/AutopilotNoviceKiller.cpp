/*
 * Plays the killer from remembered positions, with a guessed reach and an imprecise thumb. The
 * order is swing, sidestep, chase, and the building test is shared with the expert killer. The
 * reach guess and the running direction last across updates: the first changes only with a lift,
 * the second only when a decision falls due or there is no direction yet.
 */
#include "app/AutopilotNoviceKiller.h"

#include "app/AutopilotKiller.h"
#include "app/AutopilotNoviceMoves.h"
#include "game/characters/PlayerAttack.h"
#include "platform/core/Transform.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall::app {
namespace {
constexpr float kLookAhead = 1.4f;
constexpr float kFrontCos = 0.5f;
constexpr float kStuckTime = 1.0f;
constexpr float kSidestepTime = 0.6f;
float DrawReach(engine::RandomGenerator& random) { return random.Range(1.3f, 2.5f); }
}  // namespace

AutopilotNoviceKiller::AutopilotNoviceKiller(engine::RandomGenerator& random)
    : random_(&random), reach_(DrawReach(random)), sidestep_(kStuckTime, kSidestepTime) {}

StickIntent AutopilotNoviceKiller::Update(float deltaTime, const engine::Transform& self, const PlayerAttack* attack,
                                          const std::vector<glm::vec3>& survivorsSeen) {
  StickIntent intent;
  const glm::vec3 position = self.position();
  const glm::vec2 here = steering::Ground(position);
  std::vector<glm::vec2> targets;
  for (const glm::vec3& survivor : survivorsSeen) targets.push_back(steering::Ground(survivor));
  const int nearest = steering::Nearest(here, targets);
  if (nearest < 0) return intent;

  glm::vec2 facing = steering::Ground(self.forward());
  facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : glm::vec2(0.0f, 1.0f);
  const bool swinging = attack && attack->IsAttack();
  if (attack && steering::SwingAllowed(position, attack->LastAttackPosition(), attack->AttackDistance * 1.05f, swinging) &&
      (steering::InFront(here, facing, targets[nearest], reach_, kFrontCos) ||
       AutopilotKiller::ReceiverAhead(position, facing))) {
    intent.lift = true;
    // A new guess is drawn per lift, not per frame. Drawn every frame, some long guess would soon
    // come up and nearly every swing would be early; held, a 1.3 waits until close and a 2.5 lets
    // go from further off.
    reach_ = DrawReach(*random_);
    sidestep_.Reset();
    return intent;
  }

  intent.hold = true;
  // Stuck against something: a step to one side, then the chase again.
  const glm::vec2 ahead = glm::length(direction_) > 1e-4f ? direction_ : facing;
  if (sidestep_.Update(deltaTime, here, ahead, !swinging, *random_, intent.direction)) return intent;
  decideIn_ -= deltaTime;
  if (decideIn_ <= 0.0f || glm::length(direction_) < 1e-4f) {
    decideIn_ = random_->Range(0.2f, 0.35f);
    const glm::vec2 way = novice::OpenWay(position, targets[nearest] - here, kLookAhead);
    // The thumb's error is drawn once per decision, so the run holds a steady slant for 0.2 to
    // 0.35 seconds instead of trembling. A zero way, from standing on the target, leaves the
    // direction alone.
    if (glm::length(way) > 1e-4f) direction_ = novice::Turned(way, novice::ThumbError(*random_));
  }
  intent.direction = direction_;
  return intent;
}

}  // namespace stonewall::app
