/*
 * Checks that a framing camera's distance follows a sine around the value it held when the swing
 * first ran. The rig keeps the swing inactive while the application clock advances, then activates
 * it, which separates application time from the swing's own running time. Tests then step frames
 * and compare the distance with the formula or with an unchanged value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRigFixture.h"
#include "game/match/CameraSwing.h"
#include "platform/camera/CameraTransposer.h"
#include "platform/camera/CameraFramingTransposer.h"
#include "platform/core/Time.h"

namespace stonewall {
namespace {

using engine::CameraFramingTransposer;
using nlohmann::json;

class CameraSwingTest : public cameratest::CameraRigFixture {
 protected:
  // A framing camera at distance 12 and a swing with these fields, which first
  // runs after `framesBefore` frames of the application.
  void Rig(const json& swingFields, int framesBefore) {
    json objects = json::parse(R"([
        {"name": "Menu VCam", "transform": {"rotation": [40, 0, 0]},
         "components": [{"type": "VirtualCamera"}, {"type": "CameraFramingTransposer", "fields": {"cameraDistance": 12}}]}])");
    // Starting inactive keeps the swing from running, and from taking its centre, during the
    // frames that precede activation.
    objects.push_back({{"name", "Swing"},
                       {"active", false},
                       {"components", json::array({{{"type", "CameraSwing"}, {"fields", swingFields}}})}});
    Build(objects);
    body = &Get<CameraFramingTransposer>("Menu VCam");
    Frames(framesBefore);
    Find("Swing").SetActive(true);
  }

  CameraFramingTransposer* body = nullptr;
};

TEST_F(CameraSwingTest, TheDistanceSwingsAroundItsFirstFrameValueOnTheApplicationClock) {
  Rig({{"_vcam", "Menu VCam"}, {"_speed", 1.5}, {"_amplitude", 2.0}}, 7);
  // Rig has activated the swing but run no frame since, so this 9 replaces the 12 from the JSON
  // before the centre is taken.
  body->cameraDistance = 9.0f;  // what it holds on the swing's first frame is the centre
  for (int i = 0; i < 30; ++i) {
    Frame();
    const double t = engine::Time::timeAsDouble;
    // At t = 0.4 s the expected distance is 9 + sin(0.6) * 2, about 10.13. A phase counted from
    // activation would lag by the seven earlier frames and miss the tolerance.
    EXPECT_NEAR(body->cameraDistance, 9.0 + std::sin(t * 1.5) * 2.0, 1e-4) << "at " << t << " s";
  }
}

TEST_F(CameraSwingTest, ZeroSpeedOrAmplitudeKeepsTheStartValue) {
  // The first case has a sine of zero at any time; the second leaves the amplitude out and so
  // relies on its default giving no swing.
  for (const json& fields : {json{{"_vcam", "Menu VCam"}, {"_speed", 0}, {"_amplitude", 3}},
                             json{{"_vcam", "Menu VCam"}, {"_speed", 2}}}) {
    SCOPED_TRACE(fields.dump());
    Rig(fields, 3);
    for (int i = 0; i < 10; ++i) {
      Frame();
      EXPECT_EQ(body->cameraDistance, 12.0f);
    }
    // The next case builds objects with the same names, so these must be gone before it looks them
    // up.
    engine.DestroyImmediate(Find("Swing"));
    engine.DestroyImmediate(Find("Menu VCam"));
  }
}

TEST_F(CameraSwingTest, WithoutACameraOrAFramingBodyThereIsNothingToSwing) {
  Build(json::parse(R"([
      {"name": "Plain VCam", "components": [{"type": "VirtualCamera"}, {"type": "CameraTransposer"}]},
      {"name": "No Camera", "components": [{"type": "CameraSwing", "fields": {"_speed": 1, "_amplitude": 1}}]},
      {"name": "No Body", "components": [{"type": "CameraSwing",
                                          "fields": {"_vcam": "Plain VCam", "_speed": 1, "_amplitude": 1}}]}])"));
  // Copied before the frames run, so the later comparison can detect a swing that wrote to a body
  // of another kind.
  const glm::vec3 offset = Get<engine::CameraTransposer>("Plain VCam").followOffset;
  Frames(5);
  EXPECT_EQ(Get<engine::CameraTransposer>("Plain VCam").followOffset, offset);
  EXPECT_EQ(MainPosition(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace stonewall
