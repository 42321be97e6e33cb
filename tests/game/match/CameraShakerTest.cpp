/*
 * Drives a camera shaker through simulated frames and checks when a camera's noise gain is raised
 * and when it falls back to zero. The rig builds a resting camera and a shaker from JSON, then
 * each test alternates blows with frames and reads either the gain or the main camera's distance
 * from its rest position. Frames advance 0.05 s, so durations translate directly into frame
 * counts. One frame has to pass before the first blow.
 */
#include <gtest/gtest.h>

#include "CameraRigFixture.h"
#include "game/match/CameraShaker.h"
#include "platform/camera/CameraNoise.h"
#include "platform/core/LogCapture.h"

namespace stonewall {
namespace {

using engine::CameraNoise;
using nlohmann::json;

class CameraShakerTest : public cameratest::CameraRigFixture {
 protected:
  // The following camera with a still noise, and a shaker with these fields.
  void Rig(const json& shakerFields) {
    // The zero gain holds the camera exactly at its transform, while the nonzero position
    // amplitude makes a raised gain visible as movement.
    json objects = json::parse(R"([
        {"name": "Follow VCam", "transform": {"position": [0, 10, -10], "rotation": [45, 0, 0]},
         "components": [{"type": "VirtualCamera", "fields": {"priority": 1}},
                        {"type": "CameraNoise", "fields": {"amplitudeGain": 0, "positionAmplitude": [0.5, 0.5, 0.5]}}]}])");
    objects.push_back({{"name", "Shaker"}, {"components", json::array({{{"type", "CameraShaker"}, {"fields", shakerFields}}})}});
    Build(objects);
    shaker = &Get<CameraShaker>("Shaker");
    noise = &Get<CameraNoise>("Follow VCam");
  }
  // The rest position repeats the camera transform in the rig's JSON, so the two must change
  // together.
  bool Shaking() const { return glm::distance(MainPosition(), glm::vec3(0, 10, -10)) > 1e-5f; }

  CameraShaker* shaker = nullptr;
  CameraNoise* noise = nullptr;
};

TEST_F(CameraShakerTest, BlowsCloserThanTheDurationShakeWithoutABreakUntilTheDurationAfterTheLast) {
  Rig({{"_duration", 0.3}, {"_intensity", 2.5}, {"_vcam", "Follow VCam"}});
  Frame();  // the shaker's first frame finds the noise
  EXPECT_FALSE(Shaking());

  // Blows at 0.05, 0.15 and 0.25 s: the shake lasts until 0.55 s.
  std::vector<float> gains;
  std::vector<bool> moved;
  for (int frame = 2; frame <= 14; ++frame) {
    if (frame == 2 || frame == 4 || frame == 6) shaker->Shake();
    Frame();
    // The blow before frame 6 falls at 0.25 s, so frames 6 to 10 still shake and frame 11, at 0.55
    // s, is the first with zero gain.
    gains.push_back(noise->amplitudeGain);
    moved.push_back(Shaking());
  }
  const std::vector<float> expectedGains = {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 0, 0, 0, 0};
  EXPECT_EQ(gains, expectedGains);
  EXPECT_EQ(moved, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false, false, false, false}));
}

TEST_F(CameraShakerTest, EachShakeLastsItsDurationAndTheAmplitudeIsSwitchedNotFaded) {
  Rig({{"_duration", 0.2}, {"_intensity", 1.0}, {"_vcam", "Follow VCam"}});
  Frame();
  for (int blow = 0; blow < 2; ++blow) {
    SCOPED_TRACE(blow);
    shaker->Shake();
    // No frame has run since the blow, so the gain must be set inside the call itself.
    EXPECT_EQ(noise->amplitudeGain, 1.0f) << "at once";
    Frames(3);
    EXPECT_EQ(noise->amplitudeGain, 1.0f);
    Frame();  // 0.2 s after the blow
    EXPECT_EQ(noise->amplitudeGain, 0.0f);
    EXPECT_FALSE(Shaking());
    Frames(2);
  }
}

TEST_F(CameraShakerTest, ALightBlowDuringAKillsShakeNeitherWeakensNorShortensIt) {
  Rig({{"_duration", 0.2}, {"_intensity", 0.5}, {"_killIntensity", 2.0}, {"_killDuration", 0.4}, {"_vcam", "Follow VCam"}});
  Frame();
  shaker->ShakeForBlow(1, 0);
  Frames(2);  // 0.1 s
  shaker->ShakeForBlow(0, 0);
  EXPECT_EQ(noise->amplitudeGain, 2.0f);
  // The light blow came at 0.1 s and by itself would end at 0.3 s, so a gain still at 2.0 at 0.35
  // s shows that the kill's later end was kept.
  Frames(5);  // 0.35 s after the kill
  EXPECT_EQ(noise->amplitudeGain, 2.0f);
  EXPECT_TRUE(Shaking());
  Frames(2);  // past 0.4 s: still, and the camera back where it rests
  EXPECT_EQ(noise->amplitudeGain, 0.0f);
  EXPECT_FALSE(Shaking());

  shaker->ShakeForBlow(0, 0);
  Frames(2);
  shaker->ShakeForBlow(1, 0);
  EXPECT_EQ(noise->amplitudeGain, 2.0f) << "a kill after a light blow shakes at once at its own strength";
}

TEST_F(CameraShakerTest, AShakerWithoutACameraNoiseShakesNothing) {
  engine::coretest::LogCapture log;
  Build(json::parse(R"([
      {"name": "Bare VCam", "components": [{"type": "VirtualCamera"}]},
      {"name": "Shaker", "components": [{"type": "CameraShaker", "fields": {"_vcam": "Bare VCam"}}]}])"));
  Frame();
  // The bound camera has no noise component, so the call has nothing to drive and must still
  // return normally.
  Get<CameraShaker>("Shaker").Shake();
  Frames(20);
  EXPECT_EQ(MainPosition(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace stonewall
