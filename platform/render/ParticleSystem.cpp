/*
 * Runs a particle effect on game time. Play resets the clocks and emits the first burst;
 * SimulateToNow then turns the time since its last call into one step for Simulate. A step ages
 * and moves the living particles before it emits, so new ones first move in the next step. Bursts
 * and steady emission both go through Emit, which keeps to maxParticles. The object's transform is
 * read only at emission, so moving the object later does not carry its particles along.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
// A long pause (the effect was not drawn for a while) is not replayed in one step.
constexpr double kLongestStep = 0.25;
// Absorbs the rounding of summed frame times when counting emissions.
constexpr double kCountSlack = 1e-6;

// A unit vector within `spread` radians of `axis`, uniform over that cap of the sphere.
glm::vec3 DirectionInCone(const glm::vec3& axis, float spread, RandomGenerator& random) {
  // Equal steps in the cosine cover equal areas of the sphere. With a spread of 90 degrees, a draw
  // of 0.5 gives cosine 0.5, which is 60 degrees off the axis.
  const float cosTheta = 1.0f - random.Value() * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.Value() * glm::two_pi<float>();
  // The cross product vanishes for parallel vectors, so an almost vertical axis takes x as its
  // helper.
  const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 v = glm::cross(axis, u);
  return glm::normalize(axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta);
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(GetInstanceID()) {}

void ParticleSystem::Visit(FieldVisitor& visitor) {
  visitor.Field("duration", duration);
  visitor.Field("loop", loop);
  visitor.Field("playOnAwake", playOnAwake);
  visitor.Field("burstCount", burstCount);
  visitor.Field("rateOverTime", rateOverTime);
  visitor.Field("maxParticles", maxParticles);
  visitor.Field("startLifetime", startLifetime);
  visitor.Field("startSpeed", startSpeed);
  visitor.Field("startSize", startSize);
  visitor.Field("endSizeScale", endSizeScale);
  visitor.Field("startColor", startColor);
  visitor.Field("endColor", endColor);
  visitor.Field("direction", direction);
  visitor.Field("spreadAngle", spreadAngle);
  visitor.Field("emitterRadius", emitterRadius);
  visitor.Field("gravityModifier", gravityModifier);
  visitor.Field("drag", drag);
}

// Only reserves room, so that filling up does not reallocate; Emit reads maxParticles afresh each
// time.
void ParticleSystem::Awake() { particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles))); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

// Living particles are kept, so a replay adds its burst to them as far as the cap leaves room.
void ParticleSystem::Play() {
  startTime_ = Time::timeAsDouble;
  simulatedUntil_ = Time::timeAsDouble;
  playing_ = true;
  clock_ = 0.0;
  Emit(burstCount);
}

bool ParticleSystem::isPlaying() const {
  return playing_ && (loop || Time::timeAsDouble - startTime_ < duration);
}

float ParticleSystem::time() const { return static_cast<float>(Time::timeAsDouble - startTime_); }

// Runs on clock_, which advances by simulated steps, while isPlaying reads game time; a pause cut
// to kLongestStep leaves clock_ behind.
bool ParticleSystem::Emitting() const { return playing_ && (loop || clock_ + kCountSlack < duration); }

void ParticleSystem::SimulateToNow() {
  const double now = Time::timeAsDouble;
  // A new engine restarts game time from zero.
  if (now < simulatedUntil_) simulatedUntil_ = now;
  // After a 3 second pause, 0.25 seconds are simulated and the rest is dropped, as simulatedUntil_
  // still moves to now.
  const double step = std::min(now - simulatedUntil_, kLongestStep);
  simulatedUntil_ = now;
  if (step > 0.0) Simulate(static_cast<float>(step));
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  // Drag 4 over 0.1 seconds keeps 0.6 of the velocity; the floor at 0 stops a long step from
  // reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * deltaTime);
  const float fall = kGravity * gravityModifier * deltaTime;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so that one is aged in this step too.
      // Order is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= fall;
    p.velocity *= keep;
    p.position += p.velocity * deltaTime;
    ++i;
  }

  // Particles already out have moved by now, so they live on after emission ends.
  if (!Emitting()) return;
  const double before = clock_;
  clock_ += deltaTime;
  // Counted from Play rather than step by step, so that rounding never loses a particle.
  auto emittedBy = [this](double clock) {
    // Without a loop, the step that crosses the end counts only the time up to duration.
    const double emitting = loop ? clock : std::min(clock, static_cast<double>(duration));
    // At rate 10, going from 0.25 to 0.5 seconds raises the total from 2 to 5, so that step emits
    // 3.
    return static_cast<long>(std::floor(rateOverTime * emitting + kCountSlack));
  };
  // Each new round of a loop begins with its burst again.
  if (loop && duration > 0.0f) {
    // With duration 2, a step from 1.9 to 2.1 crosses one boundary and gives one burst; a step
    // longer than the duration can give several.
    const long rounds = static_cast<long>(std::floor(clock_ / duration + kCountSlack)) -
                        static_cast<long>(std::floor(before / duration + kCountSlack));
    for (long r = 0; r < rounds; ++r) Emit(burstCount);
  }
  Emit(static_cast<int>(emittedBy(clock_) - emittedBy(before)));
}

void ParticleSystem::Emit(int count) {
  if (count <= 0 || !isActiveAndEnabled()) return;
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  // A near-zero direction cannot be normalised, so it falls back to the object's up axis.
  const glm::vec3 axisLocal = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  const glm::vec3 axis = glm::normalize(rotation * axisLocal);
  const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  // Lowering maxParticles below the living count leaves no room, but removes nothing.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin + random_.InsideUnitSphere() * emitterRadius;
    p.velocity = DirectionInCone(axis, spread, random_) * random_.Range(startSpeed.x, startSpeed.y);
    p.age = 0.0f;
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime.x, startLifetime.y));
    p.size = random_.Range(startSize.x, startSize.y);
    particles_.push_back(p);
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
  return glm::mix(startColor, endColor, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  // Size 2 with endSizeScale 0.5 is 1.5 at half its lifetime.
  return particle.size * glm::mix(1.0f, endSizeScale, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

}  // namespace engine
