/*
 * Checks the camera shake and the Perlin noise function. Most shake tests run a still virtual
 * camera with a noise component through the brain and compare the main camera with the known still
 * pose; one applies noise components directly, with no scene around them. The bounds come from
 * amplitude times gain, and repeatability from the seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/PerlinNoise.h"

namespace engine::cameratest {
namespace {

class CameraNoiseTest : public CameraFixture {
 protected:
  // A still camera looking along +X with noise of the given gain and seed.
  CameraNoise& Noisy(float amplitudeGain, int seed = 0) {
    VirtualCamera& vcam = VCam("Shaky", 1, {5, 2, -3}, {0, 90, 0});
    CameraNoise& noise = vcam.gameObject().AddComponent<CameraNoise>();
    noise.amplitudeGain = amplitudeGain;
    noise.seed = seed;
    noise.positionAmplitude = {0.3f, 0.2f, 0.1f};
    noise.rotationAmplitude = {2.0f, 1.0f, 0.5f};
    noise.frequency = 3.0f;
    return noise;
  }

  // The main camera's offset from the still pose, in the camera's own axes.
  glm::vec3 LocalOffset() const {
    // The position amplitudes are per camera axis, so the world offset is turned back first. At a
    // yaw of 90 degrees, a world offset of (1, 0, 0) becomes (0, 0, 1), straight ahead.
    return glm::inverse(EulerToQuat({0, 90, 0})) * (MainPosition() - glm::vec3(5, 2, -3));
  }

  std::vector<glm::vec3> Record(int frames) {
    std::vector<glm::vec3> positions;
    for (int i = 0; i < frames; ++i) {
      Frame();
      positions.push_back(MainPosition());
    }
    return positions;
  }
};

TEST_F(CameraNoiseTest, ZeroAmplitudeGainLeavesThePoseAlone) {
  Noisy(0.0f);
  for (int i = 0; i < 20; ++i) {
    Frame();
    EXPECT_EQ(MainPosition(), glm::vec3(5, 2, -3));
    EXPECT_EQ(MainRotation(), EulerToQuat({0, 90, 0}));
  }
}

TEST_F(CameraNoiseTest, ShakeStaysWithinTheAmplitudeTimesTheGainAndMoves) {
  CameraNoise& noise = Noisy(2.0f, 7);
  // (0.3, 0.2, 0.1) times the gain of 2 gives limits of 0.6, 0.4 and 0.2.
  const glm::vec3 bound = noise.positionAmplitude * 2.0f;
  float largest = 0.0f;
  glm::vec3 previous = MainPosition();
  int moved = 0;
  for (int i = 0; i < 200; ++i) {
    Frame();
    const glm::vec3 offset = LocalOffset();
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), bound[axis] + 1e-4f) << "axis " << axis;
    // The three angles combine into one rotation, so its limit is the length of (4, 2, 1), about
    // 4.58 degrees.
    EXPECT_LE(AngleBetween(MainRotation(), EulerToQuat({0, 90, 0})), glm::length(noise.rotationAmplitude * 2.0f) + 1e-3f);
    largest = std::max(largest, glm::length(offset));
    if (glm::distance(previous, MainPosition()) > 1e-4f) ++moved;
    previous = MainPosition();
  }
  EXPECT_GT(largest, 0.2f * glm::length(bound)) << "a real shake, not a tremble";
  // A few frames may move less than the 1e-4 threshold, as noise slows down where it turns.
  EXPECT_GT(moved, 190) << "it keeps moving";
  EXPECT_EQ(noise.gameObject().transform().position(), glm::vec3(5, 2, -3)) << "the shake stays off the transform";
}

TEST_F(CameraNoiseTest, TheSameSeedShakesTheSameWayAndAnotherSeedDoesNot) {
  std::vector<std::vector<glm::vec3>> runs;
  for (int seed : {11, 11, 12}) {
    // A new engine for each run starts time afresh, so the seed is the one thing that differs
    // between runs.
    Engine own(Engine::Settings{kFrame, 16});
    Scene& ownScene = own.scenes().CreateScene("Run");
    GameObject& main = GameObject::Create("Main", &ownScene);
    main.AddComponent<CameraBrain>();
    GameObject& shaky = GameObject::Create("Shaky", &ownScene);
    shaky.AddComponent<VirtualCamera>();
    shaky.AddComponent<CameraNoise>().seed = seed;
    std::vector<glm::vec3> positions;
    for (int i = 0; i < 30; ++i) {
      own.Tick(kFrame);
      positions.push_back(main.transform().position());
    }
    runs.push_back(positions);
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
}

TEST_F(CameraNoiseTest, FrequencyGainSetsHowFastTheShakeMovesOn) {
  CameraNoise& noise = Noisy(1.0f, 3);
  // Without frequency the noise stands still but need not be zero, so later frames are compared
  // with the first shaken pose, not the still one.
  noise.frequencyGain = 0.0f;
  Frame();
  const glm::vec3 frozen = MainPosition();
  Frames(10);
  EXPECT_EQ(MainPosition(), frozen) << "no motion without frequency";

  // At twice the gain the shake passes the same noise in half the time.
  CameraNoise normal;
  CameraNoise fast;
  fast.frequencyGain = 2.0f;
  for (int i = 0; i < 12; ++i) {
    CameraPose a;
    CameraPose b;
    // Two steps of 0.05 s at a gain of 1 move the noise as far as one step at a gain of 2.
    normal.Apply(a, kFrame);
    normal.Apply(a, kFrame);
    fast.Apply(b, kFrame);
    EXPECT_NEAR(glm::distance(normal.PositionOffset(), fast.PositionOffset()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(normal.RotationOffset(), fast.RotationOffset()), 0.0f, 1e-4f);
  }
  // Rules out a pass in which both components simply gave no offset.
  EXPECT_NE(normal.PositionOffset(), glm::vec3(0.0f));
}

TEST(PerlinNoiseTest, StaysInRangeIsZeroOnTheLatticeAndVariesWithTheSeed) {
  float low = 0.0f;
  float high = 0.0f;
  bool seedsDiffer = false;
  for (int i = 0; i < 2000; ++i) {
    // The steps take x from 0 to about 74, while the other two coordinates stay between lattice
    // points, where the noise is not forced to zero.
    const float x = 0.037f * i;
    const float value = PerlinNoise(x, 1.3f, 7.7f, 0);
    low = std::min(low, value);
    high = std::max(high, value);
    if (std::abs(value - PerlinNoise(x, 1.3f, 7.7f, 1)) > 1e-3f) seedsDiffer = true;
  }
  EXPECT_GE(low, -1.0f);
  EXPECT_LE(high, 1.0f);
  // A function that hardly varies would pass the range checks, so real swings both ways are
  // required.
  EXPECT_LT(low, -0.3f);
  EXPECT_GT(high, 0.3f);
  EXPECT_TRUE(seedsDiffer);
  EXPECT_EQ(PerlinNoise(3.0f, 4.0f, 5.0f), 0.0f);
  // The noise repeats every 256 units along x. The tolerance is there because 256.4f holds its
  // fraction less precisely than 0.4f.
  EXPECT_NEAR(PerlinNoise(0.4f, 1.3f, 7.7f), PerlinNoise(256.4f, 1.3f, 7.7f), 1e-4f);
}

}  // namespace
}  // namespace engine::cameratest
