/*
 * Checks that a SnapPositionToTransform component copies its target's world position each frame
 * and nothing else. Each test builds a small scene from JSON, runs frames and compares transforms;
 * a component with no target must leave its object alone.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CameraRigFixture.h"
#include "game/match/SnapPositionToTransform.h"

namespace stonewall::cameratest {
namespace {

using SnapPositionToTransformTest = CameraRigFixture;

static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(SnapPositionToTransformTest, FollowsTheTargetsPositionOnlyEveryFrame) {
  // The head hangs under a turned, doubled parent, so its world position, (4, 2.4, -3), differs
  // from its local (0.5, 1.2, 0). Copying the local one would fail.
  Build(R"([{"name": "Bot", "transform": {"position": [4, 0, -2], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
             "children": [{"name": "Head", "transform": {"position": [0.5, 1.2, 0]}}]},
            {"name": "Badge", "transform": {"position": [0, 0, 0], "rotation": [0, 30, 0], "scale": [0.01, 0.01, 0.01]},
             "components": [{"type": "SnapPositionToTransform", "fields": {"_target": "Bot/Head"}}]}])"_json);
  engine::GameObject& bot = Find("Bot");
  const engine::GameObject& head = Find("Bot/Head");
  const engine::GameObject& badge = Find("Badge");
  const glm::quat rotation = badge.transform().rotation();
  EXPECT_EQ(badge.GetComponent<SnapPositionToTransform>()->Target(), &head);

  Frame();
  ExpectNear(badge.transform().position(), head.transform().position(), "after the first frame");
  // Only the parent moves, so the head's world position changes while its local one does not; one
  // frame must be enough to catch up.
  bot.transform().SetPosition({-3.0f, 1.0f, 7.0f});
  bot.transform().SetLocalEulerAngles({0.0f, -45.0f, 0.0f});
  Frame();
  ExpectNear(badge.transform().position(), head.transform().position(), "after the target moved");
  // q and -q are the same rotation, hence the absolute value of the dot product.
  EXPECT_NEAR(glm::abs(glm::dot(badge.transform().rotation(), rotation)), 1.0f, 1e-6f) << "rotation is its own";
  EXPECT_EQ(badge.transform().localScale(), glm::vec3(0.01f)) << "scale is its own";
}

TEST_F(SnapPositionToTransformTest, WithoutATargetItStaysPut) {
  Build(R"([{"name": "Badge", "transform": {"position": [1, 2, 3]},
             "components": [{"type": "SnapPositionToTransform"}]}])"_json);
  Frames(3);
  EXPECT_EQ(Find("Badge").transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace stonewall::cameratest
