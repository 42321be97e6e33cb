#pragma once

namespace engine {
class DebugOverlay;
}

namespace korva {

class DebugSystem;

// The debug panel as a window over the game, drawn while the debug system shows
// its panel (debug runs): the level commands as buttons, the frame rate of each
// FPS counter in the panel, and a slider for each tuning row. A slider moved by
// the user changes its row's value through Slider::SetValue, so the row and its
// subscribers hear of it.
class DebugPanelView {
 public:
  static constexpr const char* kTitle = "Debug";

  // The panel of the framework's debug system; nothing before the framework is up.
  static void DrawCurrent(engine::DebugOverlay& overlay);
  static void Draw(DebugSystem& system, engine::DebugOverlay& overlay);

 private:
  static void DrawCommands(DebugSystem& system, engine::DebugOverlay& overlay);
  static void DrawFrameRates(DebugSystem& system, engine::DebugOverlay& overlay);
  static void DrawSliders(DebugSystem& system, engine::DebugOverlay& overlay);
};

}  // namespace korva
