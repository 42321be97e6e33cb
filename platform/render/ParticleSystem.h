#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/random/RandomGenerator.h"

namespace engine {

// A particle effect simulated on the CPU (smoke, blood, debris, sparkles). It
// emits for `duration` seconds of game time after Play (again and again when it
// loops); the particles it emitted live on in world space after it stops. The
// renderer advances the particles in the frames it draws; headless runs keep only
// the timing, so game logic may rely on isPlaying either way.
class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    glm::vec3 position;  // world space
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;          // at birth
  };

  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  int burstCount = 0;          // emitted at once by Play (and by each loop)
  float rateOverTime = 0.0f;   // particles per second while emitting
  int maxParticles = 200;
  glm::vec2 startLifetime{1.0f, 1.0f};  // seconds, [min, max]
  glm::vec2 startSpeed{1.0f, 2.0f};     // [min, max]
  glm::vec2 startSize{0.2f, 0.3f};      // [min, max]
  float endSizeScale = 1.0f;            // size at the end of a life, times the size at birth
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour over a life blends towards it
  glm::vec3 direction{0.0f, 1.0f, 0.0f};      // emission axis in the object's space
  float spreadAngle = 25.0f;                  // degrees off the axis; 180 sends them every way
  float emitterRadius = 0.0f;                 // particles start within this sphere
  float gravityModifier = 0.0f;               // times 9.81 m/s^2, downward
  float drag = 0.0f;                          // share of the speed lost per second

  ParticleSystem();

  void Visit(FieldVisitor& visitor) override;
  // Room for all it may hold, when it is made (a pooled copy at level load),
  // so its first effect in play allocates nothing.
  void Awake() override;
  void OnEnable() override;
  // An effect switched off shows nothing and emits nothing.
  void OnDisable() override;

  // Starts over from the beginning, also while playing.
  void Play();
  // Ends the emission; particles already out live their lives.
  void Stop() { playing_ = false; }
  bool isPlaying() const;
  // Seconds of game time since the last Play.
  float time() const;
  // Removes every particle at once.
  void Clear() { particles_.clear(); }

  // Advances the particles by this many seconds (emitting as the timing says).
  void Simulate(float deltaTime);
  // Advances them to the current game time; a second call in the same frame does nothing.
  void SimulateToNow();

  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }
  // Playing, or particles still in flight.
  bool isAlive() const { return isPlaying() || !particles_.empty(); }
  glm::vec4 ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

 private:
  bool Emitting() const;
  void Emit(int count);

  double startTime_ = 0.0;
  bool playing_ = false;
  double simulatedUntil_ = 0.0;  // game time the particles have been advanced to
  double clock_ = 0.0;           // simulated seconds since Play
  std::vector<Particle> particles_;
  RandomGenerator random_;
};

}  // namespace engine
