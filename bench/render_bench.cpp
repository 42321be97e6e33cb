// Frame time of the renderer under Mesa: a scene of about forty shapes with
// shadows, see-through marks and three particle effects, under a scaled UI
// canvas of fifty images (half of them pictures, some half transparent) and four
// text labels, drawn offscreen at 540x960 for 600 frames. Prints the median and
// spread of the whole frame (simulation, layout, drawing, waiting for the GL to
// finish, presenting).
//
//   render_bench [PNG]    also writes the last frame to PNG
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PeakMemory.h"
#include "platform/app/Window.h"
#include "platform/content/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// With 600 samples the sorted times put the median at index 300 and the 95th percentile at index
// 570.
constexpr int kFrames = 600;
// These frames run before the clock starts, so work done once at first use stays out of the
// figures.
constexpr int kWarmUp = 20;

void BuildScene(Scene& scene) {
  GameObject& cameraObject = GameObject::Create("Main Camera", &scene);
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 20, -20});
  cameraObject.transform().LookAt({0, 0, 3});
  cameraObject.AddComponent<Camera>();
  GameObject& sun = GameObject::Create("Sun", &scene);
  sun.transform().SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<DirectionalLight>();

  GameObject& ground = GameObject::Create("Ground", &scene);
  MeshRenderer& plane = ground.AddComponent<MeshRenderer>();
  plane.mesh = MeshKind::Plane;
  plane.size = {40, 1, 40};
  plane.material.color = {0.35f, 0.6f, 0.3f, 1};

  const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Cone};
  // Counts on across rows, so it runs from 0 to 39. With five columns and five kinds, index % 5
  // equals the column, and each column holds one kind of mesh.
  int index = 0;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 5; ++column, ++index) {
      GameObject& object = GameObject::Create("Shape", &scene);
      object.transform().SetPosition({-8.0f + 4.0f * column, 1.0f, -4.0f + 2.5f * row});
      object.transform().SetLocalEulerAngles({0, 17.0f * index, 0});
      MeshRenderer& r = object.AddComponent<MeshRenderer>();
      r.mesh = kinds[index % 5];
      r.size = r.mesh == MeshKind::Capsule ? glm::vec3(0.8f, 2.0f, 0.8f) : glm::vec3(1.2f, 2.0f, 1.2f);
      r.material.color = {0.3f + 0.1f * column, 0.9f - 0.1f * row, 0.5f, 1};
      // True for indices 4, 13, 22 and 31: four see-through shapes, a cone, a cylinder, a capsule
      // and a sphere, each in another column.
      r.material.transparent = index % 9 == 4;
      // Has to follow the colour assignment above, which sets alpha back to 1.
      if (r.material.transparent) r.material.color.a = 0.5f;
      r.castsBlobShadow = r.mesh == MeshKind::Capsule;
    }
  }

  // Holds only what differs between the effects; lifetime, speed, size and spread are the same for
  // all three and set in the loop below.
  struct Effect {
    glm::vec3 position;
    float rate;
    glm::vec4 colour;
    float gravity;
  };
  const Effect effects[] = {{{-4, 1, 2}, 40, {0.7f, 0.7f, 0.7f, 0.8f}, -0.05f},
                            {{3, 1, 5}, 60, {0.7f, 0.05f, 0.05f, 1}, 1.0f},
                            {{0, 2, 8}, 30, {1, 0.9f, 0.3f, 1}, 0.2f}};
  for (const Effect& e : effects) {
    GameObject& object = GameObject::Create("Effect", &scene);
    object.transform().SetPosition(e.position);
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
    // Keeps the emitters going through all 620 frames, a little over ten simulated seconds, so the
    // later frames still have particles to draw.
    ps.loop = true;
    ps.rateOverTime = e.rate;
    ps.startLifetime = {1.0f, 2.0f};
    ps.startSpeed = {1.0f, 3.0f};
    ps.startSize = {0.2f, 0.5f};
    ps.startColor = e.colour;
    // Same red, green and blue with alpha 0, so a particle fades out over its life without
    // changing hue.
    ps.endColor = glm::vec4(glm::vec3(e.colour), 0.0f);
    ps.gravityModifier = e.gravity;
    ps.spreadAngle = 40.0f;
    ps.Play();
  }
}

// A soft ring, white with its shape in alpha, as the game's joystick and badges are drawn.
std::shared_ptr<Sprite> RingPicture(int side) {
  auto sprite = std::make_shared<Sprite>();
  sprite->width = sprite->height = side;
  // Four bytes per pixel, rows one after another: a side of 128 takes 65536 bytes.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Distance from the picture's centre to the pixel's centre, as a fraction of half the side:
      // near 0 in the middle, about 1 halfway along an edge and up to about 1.4 in the corners.
      const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(side * 0.5f)) / (side * 0.5f);
      // Full at r = 0.8 and down to zero 0.125 to either side. For a side of 128 the ring peaks
      // about 51 pixels from the centre and is gone below 43 and beyond 59. The clamp keeps the
      // rest at 0, so the byte conversion below never sees a negative value.
      const float alpha = glm::clamp(1.0f - std::abs(r - 0.8f) * 8.0f, 0.0f, 1.0f);
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * side + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
    }
  }
  // The buffer is moved out here, so rgba must not be read afterwards.
  sprite->SetPixels(std::move(rgba));
  return sprite;
}

RectTransform& UiElement(GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject& object = GameObject::Create("Element", parent.transform());
  RectTransform& rect = object.AddComponent<RectTransform>();
  // Both anchors sit on one point, so the element does not stretch with its parent: position is an
  // offset from that point and size is the element's own size.
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

void BuildUi(Scene& scene) {
  GameObject& root = GameObject::Create("Canvas", &scene);
  root.AddComponent<RectTransform>();
  root.AddComponent<CanvasScaler>();
  root.AddComponent<Canvas>();
  // One picture held by shared pointer and used by all 25 even-numbered images, so they share a
  // single sprite rather than each making a copy.
  const auto ring = RingPicture(128);
  // A grid of icons over the upper screen: 10 columns by 5 rows.
  for (int i = 0; i < 50; ++i) {
    const int column = i % 10, row = i / 10;
    // Anchored to the top left corner, hence the negative y. Image 23 is column 3, row 2 and lands
    // at (378, -420). Steps of 106 and 110 leave gaps of 10 and 14 between icons of 96.
    RectTransform& rect = UiElement(root, {0, 1}, {60.0f + 106.0f * column, -200.0f - 110.0f * row}, {96, 96});
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = {0.2f + 0.08f * column, 0.9f - 0.15f * row, 0.6f, i % 3 == 0 ? 0.6f : 1.0f};
    if (i % 2 == 0) image.sprite = ring;
    // Picks images 3, 10, 17, 24, 31, 38 and 45, with fills of 0.3, 0, 0.7, 0.4, 0.1, 0.8 and 0.5,
    // so the empty gauge is covered too.
    if (i % 7 == 3) {
      image.type = Image::Type::Filled;
      image.fillAmount = 0.1f * static_cast<float>(i % 10);
    }
  }
  const char* labels[] = {"LEVEL 12", "Coins: 4520", "Tap to build", "00:42"};
  for (int i = 0; i < 4; ++i) {
    // Anchored to the bottom centre and stacked upwards at 200, 310, 420 and 530, with a gap of 10
    // between boxes 100 high.
    RectTransform& rect = UiElement(root, {0.5f, 0}, {0, 200.0f + 110.0f * i}, {900, 100});
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = labels[i];
    text.fontSize = 64;
    text.alignment = TextAnchor::MiddleCenter;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a value already in the environment, so a caller can choose another
  // video driver. It must be set before the window is made.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::SetQuiet(true);
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Bench");
  BuildScene(scene);
  BuildUi(scene);
  Renderer& renderer = engine.Module<Renderer>();
  WindowSettings settings;
  // Otherwise presenting would wait for the display, and the times would show its refresh rate
  // instead of the cost of a frame.
  settings.vsync = false;
  if (!renderer.CreateWindow(settings)) {
    std::fprintf(stderr, "render_bench: no GL window can be made here\n");
    return 1;
  }
  // A fixed step: the simulated time per frame does not depend on how long the frame took, so a
  // slow machine does not simulate bigger steps.
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < kWarmUp; ++i) engine.Tick(dt);

  std::vector<double> ms;
  ms.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine.Tick(dt);
    // Inside the timed span on purpose: GL calls may return before the drawing is done, and that
    // cost would otherwise be missed or fall into a later frame.
    renderer.FinishGpuWork();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Describes the last frame alone, not an average over the run.
  const RenderStats stats = renderer.lastFrameStats();
  // The median, p95, min and max below are read by position, so they need ascending order.
  std::sort(ms.begin(), ms.end());
  double sum = 0.0;
  for (double v : ms) sum += v;
  const glm::ivec2 size = renderer.window()->drawableSize();
  std::printf("render_bench: %dx%d %s, %d frames, %d opaque + %d transparent shapes, %d shadows, %d particles, "
              "%d UI triangles (%d textures), %d draw calls\n",
              size.x, size.y, renderer.isGles() ? "GLES" : "GL core", kFrames, stats.opaque, stats.transparent,
              stats.shadows, stats.particles, stats.uiTriangles, stats.uiTextures, stats.drawCalls);
  std::printf("frame ms: median %.3f  mean %.3f  p95 %.3f  min %.3f  max %.3f\n", ms[ms.size() / 2],
              sum / static_cast<double>(ms.size()), ms[ms.size() * 95 / 100], ms.front(), ms.back());
  std::printf("peak memory: %.1f MiB\n", bench::PeakResidentMiB());
  // Done after the measuring and printing, so writing the picture cannot disturb the times; if it
  // fails, the figures are already out and the exit code is 1.
  if (argc > 1 && !renderer.SaveScreenshot(argv[1])) return 1;
  return 0;
}
