/*
 * Checks, by reading pixels back, that parts of a marked model hidden behind other geometry are
 * painted in the mark's colour, while visible parts and unmarked shapes are not. SetUp builds one
 * scene, a test may alter it, and Draw then runs a frame and returns its pixels. PixelAt projects
 * a world point through the scene's camera to find the pixel to judge, and ExpectColour compares
 * it. Changes to the scene have to come before Draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "GlTestSupport.h"
#include "platform/core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePixels.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SilhouetteRenderer.h"

namespace engine {
namespace {

// A camera looking along +Z at a grey wall; behind the wall a marked model (a
// red box with a green ball in front of it, under one SilhouetteRenderer) and an
// unmarked yellow box; a second marked box stands in the open beside the wall.
class SilhouetteTest : public coretest::CoreFixture {
 protected:
  static constexpr glm::vec4 kMark{0.1f, 0.4f, 1.0f, 1.0f};
  static constexpr glm::vec4 kWall{0.5f, 0.5f, 0.5f, 1.0f};

  void SetUp() override {
    rendertest::UseOffscreenVideoUnlessSet();
    WindowSettings settings;
    settings.width = 320;
    settings.height = 320;
    settings.vsync = false;
    renderer = &engine.Module<Renderer>();
    // Skipping returns from SetUp before the scene exists; gtest then leaves out the test body, so
    // the pointers that are still null go unused.
    if (!renderer->CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";

    GameObject& eye = Object("Main Camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};

    Shape(Object("Wall"), {-1, 0, 5}, {4, 4, 0.2f}, kWall);
    model = &Object("Model");
    model->transform().SetPosition({-1, 0, 8});
    silhouette = &model->AddComponent<SilhouetteRenderer>();
    silhouette->color = kMark;
    Shape(Child("Body", *model), {0, 0, 0}, glm::vec3(1), {1, 0, 0, 1});
    // Size is the full width, so the ball spans z 6.95 to 7.45 in the world and ends just short of
    // the body's front face at 7.5.
    Shape(Child("Ball", *model), {0.2f, 0.2f, -0.8f}, glm::vec3(0.5f), {0, 1, 0, 1}, MeshKind::Sphere);
    Shape(Object("Unmarked"), {-1.8f, 1.2f, 8}, glm::vec3(0.5f), {1, 1, 0, 1});
    GameObject& open = Object("InTheOpen");
    // The line of sight to (2.2, 0, 7.5) crosses the wall's front plane, z 4.9, at about x 1.44,
    // past the wall's edge at x 1.
    open.transform().SetPosition({2.2f, 0, 8});
    open.AddComponent<SilhouetteRenderer>().color = kMark;
    Shape(Child("Box", open), {0, 0, 0}, glm::vec3(1), {1, 0, 0, 1});
  }

  void Shape(GameObject& object, const glm::vec3& localPosition, const glm::vec3& size, const glm::vec4& colour,
             MeshKind kind = MeshKind::Box) {
    object.transform().SetLocalPosition(localPosition);
    MeshRenderer& r = object.AddComponent<MeshRenderer>();
    r.mesh = kind;
    r.size = size;
    r.material.color = colour;
    // Unlit, so the colour read back is the one set and can be compared with the constants.
    r.material.lit = false;
  }

  glm::ivec3 PixelAt(const FramePixels& frame, const glm::vec3& world) const {
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // Screen y counts up from the bottom, the frame's rows down from the top: y 0 in a frame 320
    // high is row 319.
    return frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
  }

  static void ExpectColour(const glm::ivec3& actual, const glm::vec4& expected, const std::string& what) {
    const glm::ivec3 want(glm::round(glm::vec3(expected) * 255.0f));
    // The three channel differences are added up, so 6 is the allowance for the whole colour;
    // alpha is not compared. A channel of 0.4 is expected as 102.
    EXPECT_LE(std::abs(actual.r - want.r) + std::abs(actual.g - want.g) + std::abs(actual.b - want.b), 6)
        << what << ": " << actual.r << "," << actual.g << "," << actual.b;
  }

  FramePixels Draw() {
    Frame();
    FramePixels frame;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(renderer->ReadFrame(frame));
    return frame;
  }

  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  GameObject* model = nullptr;
  SilhouetteRenderer* silhouette = nullptr;
};

TEST_F(SilhouetteTest, HiddenPartsOfAMarkedModelShowItsColourOverTheObstacle) {
  const FramePixels frame = Draw();
  ExpectColour(PixelAt(frame, {-1.3f, -0.3f, 7.5f}), kMark, "the body behind the wall");
  ExpectColour(PixelAt(frame, {-0.8f, 0.2f, 7.2f}), kMark, "the ball behind the wall");
  ExpectColour(PixelAt(frame, {-1.8f, 1.2f, 7.75f}), kWall, "an unmarked shape behind the wall stays hidden");
  ExpectColour(PixelAt(frame, {0.5f, 1.5f, 5}), kWall, "the wall where nothing is behind it");
  EXPECT_GT(renderer->lastFrameStats().silhouettes, 0);
}

TEST_F(SilhouetteTest, AModelInTheOpenLooksAsItsOwnShapesEvenWhereTheyOverlap) {
  // Below the wall: its ball hides part of its body, which must not show the mark.
  model->transform().SetPosition({-1, -4, 8});
  const FramePixels frame = Draw();
  ExpectColour(PixelAt(frame, {-0.8f, -3.8f, 7.2f}), {0, 1, 0, 1}, "the ball in front of its own body");
  ExpectColour(PixelAt(frame, {-1.3f, -4.2f, 7.5f}), {1, 0, 0, 1}, "the body beside the ball");
  ExpectColour(PixelAt(frame, {2.2f, 0, 7.5f}), {1, 0, 0, 1}, "the marked box in the open");
}

TEST_F(SilhouetteTest, ADisabledSilhouetteLeavesTheModelHidden) {
  silhouette->SetEnabled(false);
  const FramePixels frame = Draw();
  // The same point shows the mark in the first test; only the component's switch differs here.
  ExpectColour(PixelAt(frame, {-1.3f, -0.3f, 7.5f}), kWall, "the body behind the wall");
  EXPECT_EQ(renderer->lastFrameStats().silhouettes, 1) << "only the box in the open is marked";
}

}  // namespace
}  // namespace engine
