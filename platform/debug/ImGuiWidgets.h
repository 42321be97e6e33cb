#pragma once
#include "platform/debug/DebugOverlay.h"

namespace engine {

// The debug widgets drawn by Dear ImGui, for one frame of the overlay (between
// ImGui's NewFrame and Render, with the overlay's context current). Widgets are
// told apart by their order in the window, so two may share a label.
class ImGuiWidgets : public DebugOverlay {
 public:
  bool Begin(const std::string& title) override;
  void End() override;
  bool Button(const std::string& label) override;
  bool SliderFloat(const std::string& label, float& value, float min, float max) override;
  void Text(const std::string& text) override;

  // Closes the windows a panel left open: an unbalanced Begin stops ImGui's frame.
  void CloseOpenWindows();

 private:
  int openWindows_ = 0;
  int nextWidgetId_ = 0;
};

}  // namespace engine
