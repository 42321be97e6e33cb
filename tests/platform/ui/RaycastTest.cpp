/*
 * Checks which UI graphics lie under a screen point, in what order, and with what distance and
 * local position. The tests build screen canvases and world-space canvases, then send a point
 * through the event system and compare the names that come back. World-space canvases take part
 * once the canvas registry has been given a projection, so the tests install the pinhole camera
 * before expecting them. The result vector is shared between the helper and the test body, and it
 * describes the latest query.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace engine::uitest {
namespace {

// A pinhole camera at the origin looking along +z, 500 pixels of focal length,
// centred on the 540x960 screen.
glm::vec3 Pinhole(const glm::vec3& world) {
  // The third component carries the depth. A point at z = -20 keeps its negative depth, which is
  // how a canvas behind the camera can be told from one in front.
  return {270.0f + 500.0f * world.x / world.z, 480.0f + 500.0f * world.y / world.z, world.z};
}

class RaycastTest : public UiFixture {
 protected:
  // A world-space canvas 4 by 4 world units at that distance, with a full-size image.
  Image& WorldLabel(const std::string& name, float distance) {
    // The canvas sits on the outer object and the image on a stretched child, so tests that move
    // or turn the label go through the image's parent.
    GameObject& object = GameObject::Create(name, &scene);
    object.transform().SetPosition({0, 0, distance});
    object.AddComponent<RectTransform>().SetSizeDelta({4, 4});
    object.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    RectTransform& face = Element(name + "Face", object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return face.gameObject().AddComponent<Image>();
  }

  std::vector<std::string> HitNames(glm::vec2 at) {
    // Refills the shared results, so checks on distance or position must follow the query they
    // belong to.
    events().RaycastAll(at, hits);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name());
    return names;
  }

  std::vector<RaycastResult> hits;
};

TEST_F(RaycastTest, HitsComeNearestFirstAcrossCanvasesAndTheWorld) {
  Image& far = WorldLabel("Far", 20);
  WorldLabel("Near", 10);
  Canvas& lower = MakeCanvas("Lower", 0);
  Box("LowerFirst", lower.gameObject(), {0, 0}, {300, 300});
  Box("LowerSecond", lower.gameObject(), {0, 0}, {300, 300});
  // As the last sibling this box would come first among its canvas's hits if it were a raycast
  // target.
  Box("Ignored", lower.gameObject(), {0, 0}, {300, 300}).raycastTarget = false;
  Canvas& upper = MakeCanvas("Upper", 1);
  Box("Upper", upper.gameObject(), {0, 0}, {300, 300});

  // Without a camera projection the world-space canvases cannot be seen.
  EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Upper", "LowerSecond", "LowerFirst"}));

  engine.Module<CanvasRegistry>().SetWorldToScreen(Pinhole);
  // Sorting order puts the upper canvas first, and within one canvas the later sibling, drawn on
  // top, wins. World labels follow, nearest first. The assertion stops the test before the
  // indexing below if the count differs.
  ASSERT_EQ(HitNames({270, 480}),
            (std::vector<std::string>{"Upper", "LowerSecond", "LowerFirst", "NearFace", "FarFace"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[3].distance, 10.0f, 1e-4f);
  EXPECT_NEAR(hits[4].distance, 20.0f, 1e-4f);
  EXPECT_EQ(hits[4].graphic, &far);

  // The near label, 4 units at 10, spans 200 pixels; the far one 100, the boxes 150.
  EXPECT_EQ(HitNames({270 + 90, 480}), (std::vector<std::string>{"NearFace"}));
  // The near label reaches 100 pixels from the centre, so 110 misses it too.
  EXPECT_TRUE(HitNames({270 + 110, 480}).empty());
  // Behind the camera nothing shows.
  far.gameObject().parent()->transform().SetPosition({0, 0, -20});
  EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Upper", "LowerSecond", "LowerFirst", "NearFace"}));
}

TEST_F(RaycastTest, ATiltedWorldCanvasIsHitWhereThePointLiesOnItsPlane) {
  engine.Module<CanvasRegistry>().SetWorldToScreen(Pinhole);
  Image& label = WorldLabel("Tilted", 12);
  Transform& canvas = label.gameObject().parent()->transform();
  // The tilt gives the sample points different depths, from about 10.96 at (1.9, -1.9) to about
  // 13.05 at (-1.8, 1.5). A mapping that ignored perspective would give wrong local positions.
  canvas.SetRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));
  const glm::vec2 points[] = {{1.0f, 0.5f}, {-1.8f, 1.5f}, {0, 0}, {1.9f, -1.9f}};
  for (const glm::vec2& local : points) {
    SCOPED_TRACE(std::to_string(local.x) + "," + std::to_string(local.y));
    const glm::vec3 world = label.transform().TransformPoint(glm::vec3(local, 0));
    const glm::vec3 screen = Pinhole(world);
    ASSERT_EQ(HitNames(glm::vec2(screen)), (std::vector<std::string>{"TiltedFace"}));
    EXPECT_NEAR(hits[0].localPosition.x, local.x, 1e-3f);
    EXPECT_NEAR(hits[0].localPosition.y, local.y, 1e-3f);
    // Distance is the depth along the camera's axis, not the straight-line length from the camera
    // to the point.
    EXPECT_NEAR(hits[0].distance, world.z, 1e-3f);
  }
  // Just beyond its edge (2 units from the centre).
  const glm::vec3 outside = Pinhole(label.transform().TransformPoint(glm::vec3(2.1f, 0, 0)));
  EXPECT_TRUE(HitNames(glm::vec2(outside)).empty());
}

}  // namespace
}  // namespace engine::uitest
