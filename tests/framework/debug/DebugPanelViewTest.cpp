/*
 * Checks the debug panel by drawing it into a fake overlay that records widget calls as text and
 * plays the part of the user. Input goes in through the fake's press and moveTo fields, one
 * DrawCurrent call stands for one drawn frame, and the effects are read back from the recorded
 * calls, the DebugSystem subscribers and the slider rows. The panel has to be active and have run
 * a frame before its frame rate text and rows have anything to show.
 */
#include "framework/debug/DebugPanelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../FrameworkTestKit.h"
#include "framework/debug/DebugSliderBox.h"
#include "framework/debug/FPSCounter.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korva::fwtest {
namespace {

// Writes down every widget call; presses the buttons and moves the sliders it is told to.
class FakeOverlay : public engine::DebugOverlay {
 public:
  // Grows across draws, so a test that compares the whole list clears it before drawing again.
  std::vector<std::string> calls;
  std::string press;                     // the button to press this frame
  std::map<std::string, float> moveTo;   // slider label -> value the user drags to
  bool folded = false;

  // Returning false stands for a folded window. The call is recorded either way, so a test can see
  // that End still follows Begin.
  bool Begin(const std::string& title) override {
    calls.push_back("Begin " + title);
    return !folded;
  }
  void End() override { calls.push_back("End"); }
  // Reports a press on each draw for as long as the label matches, so a second draw with press
  // unchanged would run the command again.
  bool Button(const std::string& label) override {
    calls.push_back("Button " + label);
    return label == press;
  }
  // Records the value as it was before the drag, then writes the new one through the reference and
  // returns true to report a change. The target is not limited to min..max, which lets a test push
  // a slider past its range.
  bool SliderFloat(const std::string& label, float& value, float min, float max) override {
    calls.push_back("Slider " + label + " " + DebugSliderBox::FormatValue(value) + " in " +
                    DebugSliderBox::FormatValue(min) + ".." + DebugSliderBox::FormatValue(max));
    auto it = moveTo.find(label);
    if (it == moveTo.end()) return false;
    value = it->second;
    return true;
  }
  void Text(const std::string& text) override { calls.push_back("Text " + text); }
};

class DebugPanelViewTest : public FrameworkTest {
 protected:
  // The saved data is cleared here and again in the destructor, because PlayerPrefs is reached
  // through static calls and outlives a single test.
  DebugPanelViewTest() {
    LoadBootWithLevelOver();
    fw.instance->Initialize();
    engine::PlayerPrefs::DeleteAll();

    engine::GameObject& counter = engine::GameObject::Create("FPSCounter", fw.panel->transform());
    counter.AddComponent<engine::Text>();
    counter.AddComponent<FPSCounter>();
    // The order fixes the indices used with GetDebugSlider: 0 is Speed, 1 is Bots.
    fw.debug->debugSliders = {&Row("Speed", 0.25f, 0.0f, 2.0f), &Row("Bots", 3.0f, 1.0f, 8.0f)};
  }
  ~DebugPanelViewTest() override { engine::PlayerPrefs::DeleteAll(); }

  // Builds a row with the slider, its text and the box on one object. The range is set before the
  // value, so that 3 in 1..8 is already within bounds when it is stored, and the value is set
  // without notifying because nothing is listening yet.
  DebugSliderBox& Row(const std::string& name, float value, float min, float max) {
    engine::GameObject& row = engine::GameObject::Create(name, fw.panel->transform());
    auto& slider = row.AddComponent<engine::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.SetValueWithoutNotify(value);
    auto& box = row.AddComponent<DebugSliderBox>();
    box.slider.Reset(&slider);
    box.valueText.Reset(&row.AddComponent<engine::Text>());
    return box;
  }

  // Shows the panel and runs a frame, so the counter and the rows start.
  void ShowPanel() {
    fw.panel->SetActive(true);
    engine.Tick(0.02f);
  }

  FrameworkObject fw;
  FakeOverlay overlay;
};

TEST_F(DebugPanelViewTest, NothingIsDrawnWhileThePanelIsHiddenOrTheFrameworkIsDown) {
  DebugPanelView::Draw(*fw.debug, overlay);
  DebugPanelView::DrawCurrent(overlay);
  EXPECT_TRUE(overlay.calls.empty());
  // From here the panel is active but the framework is gone, so an empty record can no longer be
  // explained by a hidden panel.
  KorvaFW::Reset();
  fw.panel->SetActive(true);
  DebugPanelView::DrawCurrent(overlay);
  EXPECT_TRUE(overlay.calls.empty());
}

TEST_F(DebugPanelViewTest, AShownPanelDrawsTheCommandsTheFrameRateAndTheSliders) {
  ShowPanel();
  DebugPanelView::DrawCurrent(overlay);
  // The order of the list is part of the check. The rate comes from the single 0.02 s frame in
  // ShowPanel: 1 / 0.02 = 50.
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{
                               "Begin Debug",
                               "Button Next level",
                               "Button Previous level",
                               "Button Restart level",
                               "Button Reset game",
                               "Text FPS: 50",
                               "Slider Speed 0.25 in 0..2",
                               "Slider Bots 3 in 1..8",
                               "End",
                           }));

  overlay.calls.clear();
  overlay.folded = true;
  DebugPanelView::DrawCurrent(overlay);
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{"Begin Debug", "End"})) << "a folded window shows nothing";

  overlay.calls.clear();
  overlay.folded = false;
  // One row is inactive and the other is an empty reference, and both must be skipped without
  // failing the draw.
  fw.debug->debugSliders[0]->gameObject().SetActive(false);
  fw.debug->debugSliders[1] = {};  // a row that is gone
  DebugPanelView::DrawCurrent(overlay);
  EXPECT_EQ(std::count_if(overlay.calls.begin(), overlay.calls.end(),
                          [](const std::string& call) { return call.starts_with("Slider"); }),
            0);
}

TEST_F(DebugPanelViewTest, EachButtonRunsItsCommand) {
  struct Case {
    const char* button;
    std::function<void(DebugSystem&, DebugSystem::Handler)> subscribe;
  };
  const Case cases[] = {
      {"Next level", [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugNextLevel(h); }},
      {"Previous level", [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugPreviosLevel(h); }},
      {"Restart level", [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugRestartLevel(h); }},
      {"Reset game", [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugResetGame(h); }},
  };
  ShowPanel();
  std::map<std::string, int> heard;
  for (const Case& c : cases) {
    // Capturing c by reference works because it refers to an element of cases, which lives until
    // the end of the test.
    c.subscribe(*fw.debug, DebugSystem::Handler([&heard, &c] { ++heard[c.button]; }));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Written again before each press, so the key can be missing at the end only if the last
    // command deleted it. Reset game therefore has to stay last in cases.
    engine::PlayerPrefs::SetString("PlayerProgress", "{}");
    overlay.press = c.button;
    DebugPanelView::DrawCurrent(overlay);
    EXPECT_EQ(heard[c.button], 1);
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);  // reloads, where the command asks for one
  }
  // The check inside the loop sees only the count at the time of its own press. Repeating it after
  // all the presses catches a later button that also ran an earlier command.
  for (const Case& c : cases) EXPECT_EQ(heard[c.button], 1) << c.button << ": each button runs its own command only";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerProgress")) << "the reset deleted the saved data";
}

TEST_F(DebugPanelViewTest, MovingASliderSetsItsValueSoTheRowAndItsSubscribersHear) {
  ShowPanel();
  std::vector<float> heard;
  // Subscribed after ShowPanel, because a row announces its starting value on its first frame;
  // subscribing earlier would put 0.25 at the front of heard.
  fw.debug->GetDebugSlider(0)->SubscribeOnValueChanged(DebugSliderBox::Handler([&](float v) { heard.push_back(v); }));
  overlay.moveTo = {{"Speed", 1.5f}};
  DebugPanelView::DrawCurrent(overlay);
  EXPECT_EQ(heard, (std::vector<float>{1.5f}));
  EXPECT_FLOAT_EQ(fw.debug->GetDebugSlider(0)->SliderValue(), 1.5f);
  EXPECT_EQ(fw.debug->GetDebugSlider(0)->valueText->text, "1.5");
  EXPECT_FLOAT_EQ(fw.debug->GetDebugSlider(1)->SliderValue(), 3.0f) << "the other row is left alone";

  // The drag to 9 goes into a slider with range 0..2, so both the stored value and the announced
  // one must be 2.
  overlay.moveTo = {{"Speed", 9.0f}};  // beyond its range: the slider clamps it
  DebugPanelView::DrawCurrent(overlay);
  EXPECT_FLOAT_EQ(fw.debug->GetDebugSlider(0)->SliderValue(), 2.0f);
  EXPECT_EQ(heard, (std::vector<float>{1.5f, 2.0f}));
}

}  // namespace
}  // namespace korva::fwtest
