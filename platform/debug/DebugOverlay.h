#pragma once
#include <string>

namespace engine {

// The widgets a debug panel draws with, immediate mode: a panel calls them
// every frame it is shown, and a call's result says what the user did since
// the last frame. Valid only while the panel is being drawn. Begin opens a
// window that End closes: call End whatever Begin returned.
class DebugOverlay {
 public:
  virtual ~DebugOverlay() = default;

  // False while the window is folded up (its widgets are then not shown).
  virtual bool Begin(const std::string& title) = 0;
  virtual void End() = 0;
  // True in the frame the button was pressed.
  virtual bool Button(const std::string& label) = 0;
  // Shows `value` within [min, max]; true when the user changed it (`value` holds the new one).
  virtual bool SliderFloat(const std::string& label, float& value, float min, float max) = 0;
  virtual void Text(const std::string& text) = 0;
};

}  // namespace engine
