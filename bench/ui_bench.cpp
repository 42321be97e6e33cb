// UI: building the frame's draw list and casting pointer rays over a screen the
// size of the game's busiest (buttons with labels, gauges, a scrolling list of
// badges), on the real layout, geometry and font code.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PeakMemory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace {

using namespace engine;

// Leaves the anchors as a new RectTransform has them, so positions here are offsets from the
// default anchor, and those below run to both sides of zero.
RectTransform& Element(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  RectTransform& rect = GameObject::Create(name, parent.transform()).AddComponent<RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// A portrait screen: 60 buttons with labels in a grid, 20 radial gauges, a group
// of 40 faded rows with text.
struct Screenful {
  // Must stay above scene: members are initialised in the order of declaration, and scene's
  // initialiser calls into the engine.
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Bench");

  Screenful() {
    GameObject& root = GameObject::Create("Canvas", &scene);
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>();
    root.AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
      // Six columns by ten rows. Button 13 is column 1, row 2, at (-255, -620); the last row lies
      // at y = 10.
      RectTransform& button = Element(root, "Button", {(i % 6) * 170.0f - 425.0f, (i / 6) * 90.0f - 800.0f}, {160, 80});
      button.gameObject().AddComponent<Image>();
      button.gameObject().AddComponent<Button>();
      // A child of the button at the same size, so the label covers it exactly and moves with it.
      RectTransform& label = Element(button.gameObject(), "Label", {0, 0}, {160, 80});
      Text& text = label.gameObject().AddComponent<Text>();
      text.text = "Button " + std::to_string(i);
      text.fontSize = 28;
      text.alignment = TextAnchor::MiddleCenter;
    }
    for (int i = 0; i < 20; ++i) {
      Image& gauge = Element(root, "Gauge", {(i % 10) * 100.0f - 450.0f, 300.0f + (i / 10) * 100.0f}, {90, 90})
                         .gameObject()
                         .AddComponent<Image>();
      gauge.type = Image::Type::Filled;
      // Fills go from 0 to 0.95 in steps of 0.05, so the gauges differ in shape, from empty to
      // nearly full.
      gauge.fillAmount = 0.05f * static_cast<float>(i);
    }
    RectTransform& list = Element(root, "List", {0, 600}, {1000, 600});
    list.gameObject().AddComponent<CanvasGroup>().alpha = 0.8f;
    for (int i = 0; i < 40; ++i) {
      // Rows 14 high, 15 apart, from y = -300 to 285 within the list.
      RectTransform& row = Element(list.gameObject(), "Row", {0, i * 15.0f - 300.0f}, {1000, 14});
      row.gameObject().AddComponent<Image>();
      row.gameObject().AddComponent<Text>().text = "Player " + std::to_string(i) + " joined";
    }
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Screenful screen;
  auto& builder = screen.engine.Module<UIDrawListBuilder>();
  builder.BuildDrawList(540, 960);  // fonts baked, glyphs laid out once
  // The result is handed to DoNotOptimize so the compiler cannot drop the build as unused.
  for (auto _ : state) benchmark::DoNotOptimize(builder.BuildDrawList(540, 960).vertices.data());
  // Read after the loop, so counting the triangles costs no measured time.
  state.counters["triangles"] = static_cast<double>(builder.drawList().triangleCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
  Screenful screen;
  // Lives outside the loop, so its storage can be reused from one ray to the next.
  std::vector<RaycastResult> hits;
  float x = 0.0f;
  for (auto _ : state) {
    // Sweeps the ray along y = 480 in steps of 7: 7, 14 and so on to 546, the first value past
    // 540, then back to 0. The rays thus cross different elements and gaps instead of timing one
    // spot.
    x = x > 540.0f ? 0.0f : x + 7.0f;
    screen.engine.Module<EventSystem>().RaycastAll({x, 480.0f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

}  // namespace

STONEWALL_BENCHMARK_MAIN();
