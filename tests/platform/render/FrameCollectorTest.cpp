/*
 * Checks what CollectDrawList puts into a DrawList from the loaded scenes, the main camera and the
 * render settings. The fixture owns all three inputs and the list: a test places shapes, lights or
 * particle systems, calls Collect, and reads the meshes, shadows, light values or particle systems
 * gathered. Collecting refills the same list, so references taken earlier show the newest result.
 * Particles take a further step, since Collect only gathers their systems and AppendParticles
 * turns them into sorted draws after simulation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z, and shapes placed in front of it.
class FrameCollectorTest : public coretest::CoreFixture {
 protected:
  // The camera has no tag. It is main because it is the first enabled one, so tests must not
  // enable another before it.
  FrameCollectorTest() : camera(Object("Camera").AddComponent<Camera>()) {}

  // Returns the renderer so that a test can still change its mesh, size or flags; those changes
  // count as long as they come before Collect.
  MeshRenderer& Shape(const std::string& name, const glm::vec3& position, const glm::vec4& color = glm::vec4(1)) {
    GameObject& object = Object(name);
    object.transform().SetPosition(position);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.material.color = color;
    return renderer;
  }
  // The transparent flag is set apart from the alpha. It is what sends a shape to the sorted
  // transparent list instead of the opaque one.
  MeshRenderer& Transparent(const std::string& name, const glm::vec3& position, float alpha) {
    MeshRenderer& renderer = Shape(name, position, {1, 1, 1, alpha});
    renderer.material.transparent = true;
    return renderer;
  }
  // Passes on whatever Camera::main() gives, including null when the camera is disabled. The
  // returned reference is to the fixture's own list, so a second Collect changes what an earlier
  // caller holds.
  const DrawList& Collect() {
    CollectDrawList(engine.scenes(), Camera::main(), settings, list);
    return list;
  }

  Camera& camera;
  RenderSettings settings;
  DrawList list;
};

TEST_F(FrameCollectorTest, GathersTheActiveEnabledRenderersOfEveryLoadedScene) {
  Shape("Drawn", {0, 0, 5}, {1, 0, 0, 1});
  Shape("Disabled", {0, 0, 5}).SetEnabled(false);
  Shape("Inactive", {0, 0, 5}).gameObject().SetActive(false);
  GameObject& hiddenParent = Object("HiddenParent");
  hiddenParent.SetActive(false);
  // The child is active itself and has an enabled renderer, but its parent is not active. Checking
  // only the object's own flag would wrongly draw it.
  GameObject& hiddenChild = Child("HiddenChild", hiddenParent);
  hiddenChild.AddComponent<MeshRenderer>();
  GameObject& shownParent = Object("ShownParent");
  shownParent.transform().SetPosition({0, 0, 10});
  GameObject& shownChild = Child("ShownChild", shownParent);
  shownChild.transform().SetLocalPosition({1, 0, 0});
  // The sphere marks this entry, so that it can be told from the others at index 1 below.
  shownChild.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;

  // A second scene and an object kept across loads show that gathering is not limited to the scene
  // where the fixture's objects are made.
  Scene& other = engine.scenes().CreateScene("Other");
  GameObject::Create("InOther", &other).AddComponent<MeshRenderer>();
  GameObject& kept = Object("Kept");
  kept.AddComponent<MeshRenderer>();
  engine.DontDestroyOnLoad(kept);

  const DrawList& drawn = Collect();
  ASSERT_TRUE(drawn.hasCamera);
  ASSERT_EQ(drawn.opaque.size(), 4u) << "Drawn, ShownChild, InOther, Kept";
  EXPECT_EQ(drawn.opaque[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(drawn.opaque[1].mesh, MeshKind::Sphere);
  // Column 3 of the matrix is the translation: the parent's (0, 0, 10) plus the child's local (1,
  // 0, 0).
  EXPECT_EQ(glm::vec3(drawn.opaque[1].model[3]), glm::vec3(1, 0, 10)) << "the child's world place";
  EXPECT_EQ(drawn.clearColor, camera.backgroundColor);
}

TEST_F(FrameCollectorTest, ShapeMatrixAppliesSizeAndCentreAndKeepsCapsuleEndsRound) {
  MeshRenderer& box = Shape("Box", {0, 1, 5});
  box.size = {2, 3, 4};
  box.center = {0, 1.5f, 0};
  MeshRenderer& capsule = Shape("Capsule", {0, 0, 5});
  capsule.mesh = MeshKind::Capsule;
  capsule.size = {0.5f, 2.0f, 0.5f};
  const DrawList& drawn = Collect();
  ASSERT_EQ(drawn.opaque.size(), 2u);
  const glm::mat4& m = drawn.opaque[0].model;
  // The unit box's corner (0.5, 0.5, 0.5) times the size is (1, 1.5, 2). Adding the centre gives
  // (1, 3, 2), and adding the position (0, 1, 5) gives (1, 4, 7). Size therefore applies before
  // the centre offset.
  EXPECT_EQ(glm::vec3(m * glm::vec4(0.5f, 0.5f, 0.5f, 1)), glm::vec3(1, 4, 7));
  const MeshDraw& c = drawn.opaque[1];
  // The aspect is height over diameter, 2.0 / 0.5 = 4. The matrix scales the height axis by 0.5
  // rather than 2, since stretching it would flatten or lengthen the round ends; the aspect
  // carries the height instead.
  EXPECT_FLOAT_EQ(c.capsuleAspect, 4.0f);
  EXPECT_FLOAT_EQ(glm::length(glm::vec3(c.model[1])), 0.5f) << "scaled by the diameter along its height too";
}

TEST_F(FrameCollectorTest, TransparentShapesAreSortedFarToNearAndInvisibleOnesLeftOut) {
  Transparent("Near", {0, 0, 3}, 0.5f);
  Transparent("Far", {0, 0, 20}, 0.5f);
  Transparent("Middle", {1, 0, 8}, 0.5f);
  Transparent("FadedOut", {0, 0, 9}, 0.0f);
  Shape("Opaque", {0, 0, 4});
  const DrawList& drawn = Collect();
  EXPECT_EQ(drawn.opaque.size(), 1u);
  ASSERT_EQ(drawn.transparent.size(), 3u);
  EXPECT_FLOAT_EQ(drawn.transparent[0].depth, 20.0f);
  // Depth is measured along the view direction. Middle stands at (1, 0, 8) and gets 8, not its
  // straight distance of about 8.06.
  EXPECT_FLOAT_EQ(drawn.transparent[1].depth, 8.0f);
  EXPECT_FLOAT_EQ(drawn.transparent[2].depth, 3.0f);

  // Turning the camera round reverses the order.
  camera.transform().SetPosition({0, 0, 30});
  camera.transform().LookAt({0, 0, 0});
  Collect();
  // From z = 30 looking back, the shape at z = 3 is 27 away and now comes first. The name drawn
  // still refers to the refilled list.
  EXPECT_FLOAT_EQ(drawn.transparent[0].depth, 27.0f);
}

TEST_F(FrameCollectorTest, BlobShadowsLieOnTheGroundUnderFlaggedShapesAndFadeWithHeight) {
  struct Case {
    float height;  // of the shape's bottom above the ground
    float opacity;
  };
  // Opacity falls in a straight line from 0.45 on the ground to nothing at 3 units: at 1.5 it is
  // 0.45 * (1 - 1.5 / 3) = 0.225.
  const Case cases[] = {{0.0f, 0.45f}, {1.5f, 0.225f}, {3.0f, 0.0f}};
  settings.blobShadowGroundHeight = 0.5f;
  for (const Case& c : cases) {
    // The ground is at 0.5 and half the capsule's height is 1.0, so the shape's bottom ends up
    // exactly c.height above the ground.
    MeshRenderer& body = Shape("Body", {2, 0.5f + 1.0f + c.height, 6});
    body.mesh = MeshKind::Capsule;
    body.size = {0.8f, 2.0f, 0.8f};
    body.castsBlobShadow = true;
  }
  Shape("NoShadow", {0, 0, 6});
  MeshRenderer& sized = Shape("Sized", {-2, 1, 6});
  sized.castsBlobShadow = true;
  sized.blobShadowRadius = 1.25f;

  const DrawList& drawn = Collect();
  // Two of the three bodies remain and Sized adds one. NoShadow casts none because its flag is not
  // set.
  ASSERT_EQ(drawn.shadows.size(), 3u) << "the one at the fade height is left out";
  // Shadows keep the order in which their casters were made, so the first two match cases 0 and 1,
  // and Sized follows at index 2.
  for (std::size_t i = 0; i < 2; ++i) {
    const SpotDraw& s = drawn.shadows[i];
    EXPECT_EQ(s.position, glm::vec3(2, 0.5f, 6));
    EXPECT_NEAR(s.color.a, cases[i].opacity, 1e-5f);
    // Without a radius of its own, a shape's shadow takes 0.65 of its width, here 0.65 * 0.8 =
    // 0.52. Sized names 1.25 and gets just that.
    EXPECT_NEAR(s.radius, 0.65f * 0.8f, 1e-5f);
    EXPECT_EQ(glm::vec3(s.color), glm::vec3(0));
  }
  EXPECT_FLOAT_EQ(drawn.shadows[2].radius, 1.25f);
}

TEST_F(FrameCollectorTest, ShapesOutsideTheCamerasViewAreLeftOutThoseReachingIntoItKept) {
  struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 size;
    bool drawn;
  };
  // The camera looks along +Z with a 60 degree vertical view; at 10 units ahead
  // the picture is about 5.8 units from its centre to its top edge.
  const Case cases[] = {
      {"Ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"Behind", {0, 0, -5}, {1, 1, 1}, false},
      {"FarLeft", {-40, 0, 10}, {1, 1, 1}, false},
      {"HighAbove", {0, 20, 10}, {1, 1, 1}, false},
      {"BeyondFarPlane", {0, 0, 1200}, {1, 1, 1}, false},
      {"WideWallReachingIn", {-30, 0, 10}, {52, 1, 1}, true},
      {"JustOffTheTopEdge", {0, 6.3f, 10}, {1, 1, 1}, true},
  };
  // The last two cases have centres outside the picture but sides that reach in. The wall's right
  // end is at -30 + 26 = -4. The top box has its bottom at 5.8, while at its back face, 10.5
  // ahead, the view reaches about 6.06. A test of centres alone would drop both.
  for (const Case& c : cases) Shape(c.name, c.position).size = c.size;
  const DrawList& drawn = Collect();
  std::vector<glm::vec3> kept;
  // A draw is matched to its case by the translation in its matrix, so the positions must differ
  // from each other and the shapes must have no centre offset.
  for (const MeshDraw& draw : drawn.opaque) kept.push_back(glm::vec3(draw.model[3]));
  for (const Case& c : cases) {
    const bool found = std::find(kept.begin(), kept.end(), c.position) != kept.end();
    EXPECT_EQ(found, c.drawn) << c.name;
  }
}

TEST_F(FrameCollectorTest, AShadowInViewIsKeptWhileItsCasterIsOutOfView) {
  // The caster hangs about nine units up, where the usual fade height would leave no shadow. The
  // large value keeps it visible, so that only the view test decides.
  settings.blobShadowFadeHeight = 100.0f;
  camera.transform().SetPosition({0, 2, 0});
  // The camera aims at the spot on the ground below Above. The caster itself is over 60 degrees
  // off that line of sight, far outside the view.
  camera.transform().LookAt({0, 0, 6});
  MeshRenderer& above = Shape("Above", {0, 9, 6});
  above.castsBlobShadow = true;
  MeshRenderer& behind = Shape("Behind", {0, 0, -8});
  behind.castsBlobShadow = true;
  const DrawList& drawn = Collect();
  EXPECT_TRUE(drawn.opaque.empty()) << "both casters are out of the picture";
  ASSERT_EQ(drawn.shadows.size(), 1u) << "the shadow behind the camera is left out too";
  EXPECT_EQ(drawn.shadows[0].position, glm::vec3(0, 0, 6));
}

TEST_F(FrameCollectorTest, TheFirstEnabledLightLightsTheSceneElseTheDefaults) {
  Collect();
  // With no light in the scene the settings supply direction and ambient. The direction is
  // normalised on the way, so the setting need not have unit length.
  EXPECT_EQ(list.lightDirection, glm::normalize(settings.defaultLightDirection));
  EXPECT_EQ(list.ambient, settings.defaultAmbient);

  GameObject& off = Object("Off");
  // This light is first in order but disabled, so it must be passed over rather than end the
  // search.
  off.AddComponent<DirectionalLight>().SetEnabled(false);
  GameObject& sun = Object("Sun");
  sun.transform().SetLocalEulerAngles({90, 0, 0});
  DirectionalLight& light = sun.AddComponent<DirectionalLight>();
  light.color = {1, 0.5f, 0.25f, 1};
  light.intensity = 2.0f;
  light.ambientColor = {0.1f, 0.2f, 0.3f, 1};
  // A later, brighter light must be neither picked nor added: its intensity of 5 would show in the
  // colour.
  Object("Second").AddComponent<DirectionalLight>().intensity = 5.0f;
  Collect();
  EXPECT_NEAR(glm::length(list.lightDirection - glm::vec3(0, -1, 0)), 0.0f, 1e-5f) << "pitched down: shines down";
  // The colour is multiplied by the intensity: (1, 0.5, 0.25) * 2 = (2, 1, 0.5). The ambient
  // colour is passed on unscaled.
  EXPECT_EQ(list.lightColor, glm::vec3(2, 1, 0.5f));
  EXPECT_EQ(list.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(FrameCollectorTest, WithoutACameraNothingIsDrawn) {
  Shape("Box", {0, 0, 5});
  // Disabling the only camera makes main null. The list must then say so, hold no shapes, and take
  // its clear colour from the settings.
  camera.SetEnabled(false);
  Collect();
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.opaque.empty());
  EXPECT_EQ(list.clearColor, settings.noCameraColor);
}

TEST_F(FrameCollectorTest, ParticlesOfEnabledSystemsComeFarToNearWithTheirColourOverLife) {
  GameObject& near = Object("Near");
  near.transform().SetPosition({0, 0, 2});
  GameObject& far = Object("Far");
  far.transform().SetPosition({0, 0, 12});
  GameObject& off = Object("Off");
  for (GameObject* o : {&near, &far, &off}) {
    ParticleSystem& ps = o->AddComponent<ParticleSystem>();
    ps.burstCount = 2;
    // Particles without speed stay at their emitter's distance, which makes the depths 2 and 12
    // exact.
    ps.startSpeed = {0, 0};
    ps.startSize = {0.5f, 0.5f};
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {1, 1, 1, 0};
    ps.Play();
  }
  off.GetComponent<ParticleSystem>()->SetEnabled(false);
  Collect();
  ASSERT_EQ(list.particleSystems.size(), 2u);
  // Index 0 is the near system, because systems are listed in the order they were made and not by
  // distance. Only it is advanced, so the two systems end with different alphas.
  list.particleSystems[0]->Simulate(0.5f);
  // Must follow the simulation, as it reads each particle's present colour and place. Two systems
  // with a burst of two give four particles.
  AppendParticles(list);
  ASSERT_EQ(list.particles.size(), 4u);
  EXPECT_FLOAT_EQ(list.particles[0].depth, 12.0f);
  EXPECT_FLOAT_EQ(list.particles[3].depth, 2.0f);
  // The radius is half of the start size, 0.5 / 2.
  EXPECT_FLOAT_EQ(list.particles[0].radius, 0.25f);
  EXPECT_FLOAT_EQ(list.particles[0].color.a, 1.0f);
  EXPECT_FLOAT_EQ(list.particles[3].color.a, 0.5f) << "the near ones are half way through their lives";
}

}  // namespace
}  // namespace engine
