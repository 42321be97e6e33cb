/*
 * Checks how a ParticleSystem emits, moves, ages and clears its particles. Most tests set the
 * public fields on an emitter, call Play, and advance it by hand with Simulate, so that times are
 * exact and independent of the frame loop. Fields are set before Play because the burst is emitted
 * during that call. Where start values are random within a range, the tests check bounds rather
 * than exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/CoreFixture.h"
#include "platform/render/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public coretest::CoreFixture {
 protected:
  // An emitter at (1, 2, 3) whose particles keep still and live two seconds.
  ParticleSystem& Emitter() {
    GameObject& object = Object("Effect");
    object.transform().SetPosition({1, 2, 3});
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
    ps.startLifetime = {2.0f, 2.0f};
    ps.startSpeed = {0.0f, 0.0f};
    return ps;
  }
  // Advances in equal small steps. Motion is integrated step by step, so the step length is part
  // of the expected results below.
  static void Steps(ParticleSystem& ps, int count, float dt) {
    for (int i = 0; i < count; ++i) ps.Simulate(dt);
  }
};

TEST_F(ParticleSystemTest, PlayEmitsItsBurstAtTheEmitterAndParticlesDieAtTheEndOfTheirLives) {
  ParticleSystem& ps = Emitter();
  ps.burstCount = 12;
  ps.emitterRadius = 0.5f;
  ps.startLifetime = {0.5f, 1.0f};
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.Play();
  ASSERT_EQ(ps.particleCount(), 12u);
  for (const auto& p : ps.particles()) {
    EXPECT_LE(glm::length(p.position - glm::vec3(1, 2, 3)), 0.5f + 1e-5f);
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  // Lives are drawn from 0.5 to 1.0 seconds. At 0.45 none can have ended, and at 0.45 + 0.6 = 1.05
  // all must have.
  ps.Simulate(0.45f);
  EXPECT_EQ(ps.particleCount(), 12u) << "none is past its shortest life";
  ps.Simulate(0.6f);
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheTurnedAxisWithinTheSpread) {
  struct Case {
    float spread;
    glm::vec3 localAxis;
    float yaw;
    glm::vec3 worldAxis;
  };
  // The direction is local to the emitter and turns with it: a yaw of 90 degrees takes +Z to +X,
  // and 180 degrees takes it to -Z.
  const Case cases[] = {{0.0f, {0, 0, 1}, 90.0f, {1, 0, 0}}, {30.0f, {0, 1, 0}, 0.0f, {0, 1, 0}},
                        {30.0f, {0, 0, 1}, 180.0f, {0, 0, -1}}};
  for (const Case& c : cases) {
    ParticleSystem& ps = Emitter();
    ps.transform().SetLocalEulerAngles({0, c.yaw, 0});
    ps.direction = c.localAxis;
    ps.spreadAngle = c.spread;
    ps.startSpeed = {2.0f, 3.0f};
    ps.burstCount = 50;
    ps.Play();
    ASSERT_EQ(ps.particleCount(), 50u);
    float widest = 0.0f;
    for (const auto& p : ps.particles()) {
      const float speed = glm::length(p.velocity);
      EXPECT_GE(speed, 2.0f - 1e-4f);
      EXPECT_LE(speed, 3.0f + 1e-4f);
      // Rounding can push the dot product slightly past 1, for which acos gives NaN. The clamp
      // keeps the angle a number.
      const float angle = glm::degrees(std::acos(std::clamp(glm::dot(p.velocity / speed, c.worldAxis), -1.0f, 1.0f)));
      EXPECT_LE(angle, c.spread + 0.05f);
      widest = std::max(widest, angle);
    }
    // The upper bound alone would also pass if the spread were ignored. One of the 50 particles
    // must stray more than 0.3 * 30 = 9 degrees.
    if (c.spread > 0.0f) {
      EXPECT_GT(widest, 0.3f * c.spread) << "the spread is used";
    }
  }
}

TEST_F(ParticleSystemTest, GravityAndDragBendTheFlight) {
  ParticleSystem& ps = Emitter();
  ps.burstCount = 1;
  ps.gravityModifier = 1.0f;
  ps.Play();
  Steps(ps, 10, 0.05f);
  const auto& p = ps.particles().at(0);
  // Ten steps of 0.05 make half a second, so the fall speed is 9.81 * 0.5 = 4.905.
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  // The exact drop would be about 1.23. Stepping may give a little less or more, so nine tenths of
  // it is enough.
  EXPECT_LT(p.position.y, 2.0f - 0.5f * 9.81f * 0.25f * 0.9f);

  ParticleSystem& slowed = Emitter();
  slowed.burstCount = 1;
  slowed.direction = {1, 0, 0};
  slowed.spreadAngle = 0.0f;
  slowed.startSpeed = {4.0f, 4.0f};
  slowed.drag = 1.0f;
  slowed.Play();
  Steps(slowed, 10, 0.05f);
  // Each step multiplies the speed by 1 - drag * dt = 0.95, giving about 2.395 after ten. Smooth
  // exponential decay would give 2.426, which the tolerance rejects.
  EXPECT_NEAR(slowed.particles().at(0).velocity.x, 4.0f * std::pow(0.95f, 10.0f), 1e-3f);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverALife) {
  ParticleSystem& ps = Emitter();
  ps.burstCount = 1;
  ps.startLifetime = {1.0f, 1.0f};
  ps.startSize = {0.4f, 0.4f};
  ps.endSizeScale = 3.0f;
  ps.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
  ps.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
  ps.Play();
  const auto& p = ps.particles().at(0);
  EXPECT_FLOAT_EQ(ps.ColorOf(p).a, 1.0f);
  EXPECT_FLOAT_EQ(ps.SizeOf(p), 0.4f);
  ps.Simulate(0.5f);
  const glm::vec4 half = ps.ColorOf(ps.particles().at(0));
  EXPECT_NEAR(half.r, 0.5f, 1e-5f);
  EXPECT_NEAR(half.b, 0.5f, 1e-5f);
  EXPECT_NEAR(half.a, 0.5f, 1e-5f);
  // The end scale of 3 is reached only at death. Half way the scale is 2, so 0.4 grows to 0.8.
  EXPECT_NEAR(ps.SizeOf(ps.particles().at(0)), 0.8f, 1e-5f);
}

TEST_F(ParticleSystemTest, RateEmitsForTheDurationThenStopsUnlessLooping) {
  struct Case {
    bool loop;
    int burst;
    std::size_t expected;  // after 1.9 seconds
  };
  // Ten a second for one second; a loop keeps going and bursts at each new round.
  const Case cases[] = {{false, 0, 10u}, {true, 0, 19u}, {false, 3, 13u}, {true, 3, 25u}};
  for (const Case& c : cases) {
    ParticleSystem& ps = Emitter();
    ps.startLifetime = {5.0f, 5.0f};
    ps.rateOverTime = 10.0f;
    ps.duration = 1.0f;
    ps.loop = c.loop;
    ps.burstCount = c.burst;
    ps.Play();
    // 38 steps of 0.05 are 1.9 seconds. The loop with bursts gives 19 from the rate plus 3 at the
    // start and 3 at one second, 25 in all. Lives of 5 seconds keep deaths out of the count.
    Steps(ps, 38, 0.05f);
    EXPECT_EQ(ps.particleCount(), c.expected) << "loop " << c.loop << " burst " << c.burst;
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheEmission) {
  ParticleSystem& ps = Emitter();
  ps.maxParticles = 5;
  ps.burstCount = 8;
  ps.rateOverTime = 100.0f;
  ps.Play();
  // The cap cuts the burst of 8 to 5. The rate would then add 50 in half a second, but nobody has
  // died yet to make room.
  EXPECT_EQ(ps.particleCount(), 5u);
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndDeactivationClearsTheParticles) {
  ParticleSystem& ps = Emitter();
  ps.rateOverTime = 10.0f;
  // The duration is longer than the simulated second, so it is Stop and not the end of the run
  // that halts emission.
  ps.duration = 5.0f;
  ps.burstCount = 4;
  ps.Play();
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(1.0f);
  EXPECT_EQ(ps.particleCount(), 4u) << "stopped: no more emission, the burst lives on";
  EXPECT_TRUE(ps.isAlive());
  ps.gameObject().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.Play();
  EXPECT_EQ(ps.particleCount(), 0u) << "an inactive effect emits nothing";
}

TEST_F(ParticleSystemTest, IsPlayingFollowsGameTimeAndSimulateToNowStepsOncePerFrame) {
  ParticleSystem& ps = Emitter();
  ps.duration = 0.25f;
  ps.burstCount = 1;
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  Frame();
  ps.SimulateToNow();
  // The second call in the same frame must add nothing, otherwise the age would be two frames.
  ps.SimulateToNow();
  EXPECT_NEAR(ps.particles().at(0).age, kFrame, 1e-5f);
  EXPECT_NEAR(ps.time(), kFrame, 1e-5f);
  Frames(2);
  // Playing ends by game time even though the particles have not been simulated since the first
  // frame. One later call then catches up on both missed frames, bringing the age to three.
  EXPECT_FALSE(ps.isPlaying());
  ps.SimulateToNow();
  EXPECT_NEAR(ps.particles().at(0).age, 3 * kFrame, 1e-5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject& object = Object("Sparkles");
  // The object is inactive while the component is added, which leaves time to set playOnAwake and
  // the burst before the first enabling reads them.
  object.SetActive(false);
  ParticleSystem& ps = object.AddComponent<ParticleSystem>();
  ps.playOnAwake = true;
  ps.burstCount = 3;
  EXPECT_FALSE(ps.isPlaying());
  object.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 3u);
}

}  // namespace
}  // namespace engine
