/*
 * Forwards the debug widget calls to Dear ImGui while keeping two counts: windows begun and not
 * yet ended, and the ID the next button or slider gets.
 */
#include "platform/debug/ImGuiWidgets.h"

#include <imgui.h>

namespace engine {

bool ImGuiWidgets::Begin(const std::string& title) {
  ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
  // Counted whatever ImGui::Begin returns: a collapsed window reports false and still needs its
  // End.
  ++openWindows_;
  return ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

void ImGuiWidgets::End() {
  if (openWindows_ == 0) return;
  --openWindows_;
  ImGui::End();
}

bool ImGuiWidgets::Button(const std::string& label) {
  // IDs match from frame to frame while the buttons and sliders keep their order.
  ImGui::PushID(nextWidgetId_++);
  const bool pressed = ImGui::Button(label.c_str());
  ImGui::PopID();
  return pressed;
}

bool ImGuiWidgets::SliderFloat(const std::string& label, float& value, float min, float max) {
  ImGui::PushID(nextWidgetId_++);
  const bool changed = ImGui::SliderFloat(label.c_str(), &value, min, max);
  ImGui::PopID();
  return changed;
}

void ImGuiWidgets::Text(const std::string& text) { ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size()); }

void ImGuiWidgets::CloseOpenWindows() {
  while (openWindows_ > 0) End();
}

}  // namespace engine
