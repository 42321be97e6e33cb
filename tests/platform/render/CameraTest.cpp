/*
 * Checks how a Camera maps between world space and screen pixels, and which cameras count as live.
 * Each test builds real GameObjects through the core fixture, then compares results with values
 * worked out by hand for a 540 by 960 screen. Screen's size is static state shared by the whole
 * process, so the fixture sets it before a test and puts it back afterwards. The later tests
 * change depth, tags, enabling and activity, and read the static queries DrawOrder, main and
 * allCameras, whose results depend on the cameras alive at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Screen's width and height outlive a test object, and one test changes them. Setting them in both
// constructor and destructor keeps the pixel numbers below valid in whatever order tests run.
class CameraTest : public coretest::CoreFixture {
 protected:
  CameraTest() {
    Screen::width = 540;
    Screen::height = 960;
  }
  ~CameraTest() override {
    Screen::width = 540;
    Screen::height = 960;
  }

  // Above and behind the origin, looking at it, as the game's camera does.
  Camera& LookingAtOrigin(const std::string& name = "Camera") {
    GameObject& object = Object(name);
    object.transform().SetPosition({0, 10, -10});
    object.transform().LookAt({0, 0, 0});
    return object.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ProjectsPointsToPixelsFromTheBottomLeftWithDistanceInFront) {
  Camera& camera = LookingAtOrigin();
  // The camera sits at (0, 10, -10), so the origin is sqrt(100 + 100), about 14.14 units away. It
  // lies on the view axis, hence it lands on the middle pixel (270, 480) and its z equals that
  // full distance.
  const float distance = std::sqrt(200.0f);
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_NEAR(centre.z, distance, 1e-4f);

  // World +X is the camera's right; world up leans towards the top of the screen.
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 270.0f);
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, 480.0f);
  // From the camera this point is offset by (0, 10, -10), exactly against the view direction, so
  // its depth is about -14.14. Callers can rely on the sign of z to reject points behind.
  EXPECT_LT(camera.WorldToScreenPoint({0, 20, -20}).z, 0.0f) << "behind the camera";

  // A point at half the field of view above the axis lands on the top edge.
  const Transform& t = camera.transform();
  const float halfFov = glm::radians(camera.fieldOfView * 0.5f);
  // The cosine and sine parts form a unit direction tilted up by half the view angle. The factor 5
  // only picks a distance, which perspective division cancels, so the point stays on the top edge,
  // y = 960.
  const glm::vec3 onEdge = t.position() + (t.forward() * std::cos(halfFov) + t.up() * std::sin(halfFov)) * 5.0f;
  EXPECT_NEAR(camera.WorldToScreenPoint(onEdge).y, 960.0f, 1e-2f);
  EXPECT_NEAR(camera.WorldToScreenPoint(onEdge).x, 270.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsAndRaysLeadBackToTheWorldPoint) {
  Camera& camera = LookingAtOrigin();
  const glm::vec3 points[] = {{0, 0, 0}, {3, 0, 2}, {-4, 1, 5}, {2, 3, -1}, {0.5f, -1, 8}};
  for (const glm::vec3& world : points) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // The screen point carries its depth in z, and that is what lets the pixel lead back to one
    // world point instead of a whole line.
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f) << world.x << "," << world.y << "," << world.z;

    const Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane and passes through the point.
    EXPECT_NEAR(glm::dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                camera.nearClipPlane, 1e-4f);
    const glm::vec3 toPoint = world - ray.origin;
    // Taking away the part of toPoint along the ray leaves its perpendicular offset, whose length
    // is the distance from the point to the line. The subtraction needs a unit direction, which
    // was checked above.
    const glm::vec3 offLine = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
    EXPECT_NEAR(glm::length(offLine), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera& camera = LookingAtOrigin();
  EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
  // The size changes after the camera exists, so this fails if the camera keeps an aspect from its
  // creation. With 1000 by 500 the aspect becomes 2 and the centre moves to x = 500.
  Screen::width = 1000;
  Screen::height = 500;
  EXPECT_EQ(camera.pixelWidth(), 1000);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 0}).x, 500.0f, 1e-3f);
}

TEST_F(CameraTest, AViewportRectConfinesProjectionAndAspectToItsPart) {
  Camera& camera = LookingAtOrigin();
  // The rect holds x, y, width and height as fractions of the screen: 0.25 * 540 = 135, 0.5 * 960
  // = 480, 0.5 * 540 = 270 and 0.25 * 960 = 240. The view's centre is then its corner plus half
  // its size, (270, 600).
  camera.rect = {0.25f, 0.5f, 0.5f, 0.25f};
  EXPECT_EQ(camera.pixelRect(), glm::ivec4(135, 480, 270, 240));
  EXPECT_FLOAT_EQ(camera.aspect(), 270.0f / 240.0f);
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 135.0f + 135.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f + 120.0f, 1e-3f);
  const glm::vec3 points[] = {{3, 0, 2}, {-4, 1, 5}};
  for (const glm::vec3& world : points) {
    EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)) - world), 0.0f, 1e-3f);
  }
  // A rectangle reaching past the screen, or of no size, keeps to at least a pixel inside it.
  camera.rect = {0.9f, -0.5f, 0.5f, 0.0f};
  // The left edge is 0.9 * 540 = 486, leaving 54 of the 270 wanted pixels. The negative y is
  // raised to 0, and the zero height becomes 1 so that the aspect has no zero divisor.
  EXPECT_EQ(camera.pixelRect(), glm::ivec4(486, 0, 54, 1));
}

TEST_F(CameraTest, DrawOrderIsByDepthThenByEnabling) {
  Camera& a = LookingAtOrigin("A");
  Camera& b = LookingAtOrigin("B");
  Camera& c = LookingAtOrigin("C");
  a.depth = 1.0f;
  c.depth = -1.0f;
  // Camera b keeps its default depth, which falls between -1 and 1. Lower depths come first, so
  // higher ones draw over them.
  EXPECT_EQ(Camera::DrawOrder(), (std::vector<Camera*>{&c, &b, &a}));
  b.depth = 1.0f;
  // Now a and b tie at depth 1, and a comes first because it was enabled earlier.
  EXPECT_EQ(Camera::DrawOrder(), (std::vector<Camera*>{&c, &a, &b}));
  a.SetEnabled(false);
  EXPECT_EQ(Camera::DrawOrder(), (std::vector<Camera*>{&c, &b}));
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = LookingAtOrigin("First");
  Camera& second = LookingAtOrigin("Second");
  // With no tag on either camera, the one enabled first wins.
  EXPECT_EQ(Camera::main(), &first);

  second.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &second);

  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first) << "a disabled camera is not main, tagged or not";
  second.SetEnabled(true);
  // Deactivating the GameObject must take the camera out just as disabling the component does.
  // Once both objects are inactive, main is null and the list is empty although the components
  // still exist.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, DestroyedCameraLeavesTheList) {
  Camera& camera = LookingAtOrigin();
  ASSERT_EQ(Camera::main(), &camera);
  Destroy(&camera.gameObject());
  // A frame runs between Destroy and the check, so the test does not ask for the camera to vanish
  // at once.
  Frame();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
