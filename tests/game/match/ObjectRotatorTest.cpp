#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "CameraRigFixture.h"
#include "game/match/ObjectRotator.h"

namespace stonewall::cameratest {
namespace {

using ObjectRotatorTest = CameraRigFixture;

// Degrees between two rotations.
float Degrees(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

TEST_F(ObjectRotatorTest, TurnsAboutItsOwnForwardAxisBySpeedTimesFrameTime) {
  struct Case {
    const char* fields;
    int frames;
    float degrees;  // about its own +z, +x towards +y
  };
  const Case cases[] = {
      {R"({"speed": -360})", 5, -90.0f},  // 0.25 s clockwise as the camera sees it
      {R"({"speed": 90})", 10, 45.0f},
      {R"({})", 10, 0.0f},  // no speed set: it stands still
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "Spinner" + std::to_string(index++);
    // Under a turned parent and itself tilted, so that "its own axis" is tested.
    Build(nlohmann::json::parse(R"([{"name": ")" + name + R"(", "transform": {"rotation": [0, 60, 0]},
        "children": [{"name": "Ring", "transform": {"rotation": [20, 0, 15]},
                      "components": [{"type": "ObjectRotator", "fields": )" + c.fields + "}]}]}]"));
    engine::GameObject& ring = Find(name + "/Ring");
    const glm::quat start = ring.transform().localRotation();
    const glm::vec3 forward = ring.transform().forward();
    Frame();  // the first frame takes the transform and turns it too
    Frames(c.frames - 1);
    const glm::quat expected = start * glm::angleAxis(glm::radians(c.degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_LT(Degrees(ring.transform().localRotation(), expected), 0.01f) << c.fields;
    EXPECT_NEAR(glm::dot(ring.transform().forward(), forward), 1.0f, 1e-5f) << c.fields << ": forward stays";
    engine::Engine::Current().DestroyImmediate(Find(name));
  }
}

}  // namespace
}  // namespace stonewall::cameratest
