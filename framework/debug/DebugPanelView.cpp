/*
 * Draws the debug window anew on each call, reading the state of the debug system and writing user
 * input straight back to it. DrawCurrent finds the system and Draw checks that its panel is
 * active, then runs commands, frame rates and sliders in that order. A button calls its command at
 * once, in the middle of drawing, so the later sections must cope with a panel or rows that have
 * just changed.
 */
#include "framework/debug/DebugPanelView.h"

#include <vector>

#include "framework/access/FrameworkInstance.h"
#include "framework/access/KorvaFW.h"
#include "framework/debug/DebugSliderBox.h"
#include "framework/debug/DebugSystem.h"
#include "framework/debug/FPSCounter.h"
#include "platform/core/GameObject.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korva {

void DebugPanelView::DrawCurrent(engine::DebugOverlay& overlay) {
  // KorvaFW::DebugSystem dereferences the instance, so both the flag and the reference are tested
  // before it is called.
  if (!KorvaFW::IsInitialized() || !KorvaFW::Instance()) return;
  if (DebugSystem* system = KorvaFW::DebugSystem()) Draw(*system, overlay);
}

void DebugPanelView::Draw(DebugSystem& system, engine::DebugOverlay& overlay) {
  const engine::GameObject* panel = system.contentParent.Get();
  // The active state follows the parents too, so hiding any object above the panel also hides the
  // window.
  if (!panel || !panel->activeInHierarchy()) return;
  if (overlay.Begin(kTitle)) {
    DrawCommands(system, overlay);
    DrawFrameRates(system, overlay);
    DrawSliders(system, overlay);
  }
  // Called whether or not Begin returned true, to keep the two calls paired.
  overlay.End();
}

void DebugPanelView::DrawCommands(DebugSystem& system, engine::DebugOverlay& overlay) {
  if (overlay.Button("Next level")) system.NextLevel();
  if (overlay.Button("Previous level")) system.PreviosLevel();
  if (overlay.Button("Restart level")) system.RestartLevel();
  if (overlay.Button("Reset game")) system.ResetGame();
}

void DebugPanelView::DrawFrameRates(DebugSystem& system, engine::DebugOverlay& overlay) {
  const engine::GameObject* panel = system.contentParent.Get();
  if (!panel) return;  // a command may have taken it away
  std::vector<FPSCounter*> counters;
  panel->GetComponentsInChildren(counters);
  for (FPSCounter* counter : counters) {
    // The counter writes its rate on the text of its own object.
    if (const engine::Text* text = counter->gameObject().GetComponent<engine::Text>()) overlay.Text(text->text);
  }
}

void DebugPanelView::DrawSliders(DebugSystem& system, engine::DebugOverlay& overlay) {
  // A copy: a subscriber of a slider may change the list.
  const std::vector<engine::Ref<DebugSliderBox>> rows = system.debugSliders;
  for (const engine::Ref<DebugSliderBox>& row : rows) {
    DebugSliderBox* box = row.Get();
    // Rows that are gone or hidden are skipped, also when an earlier slider's subscriber hid them
    // during this loop.
    if (!box || !box->gameObject().activeInHierarchy()) continue;
    engine::Slider* slider = box->slider.Get();
    if (!slider) continue;
    float value = slider->value();
    // The overlay edits the local copy; the real slider changes only when the overlay reports a
    // move, so drawing alone notifies nobody.
    if (overlay.SliderFloat(box->gameObject().name(), value, slider->minValue, slider->maxValue)) {
      slider->SetValue(value);
    }
  }
}

}  // namespace korva
