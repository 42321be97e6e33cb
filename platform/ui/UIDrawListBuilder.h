#pragma once
#include "platform/ui/UIDrawList.h"

namespace engine {

// Builds the frame's UI draw list from the enabled canvases: world-space ones in
// view from far to near, then screen-space ones by sorting order, each in draw
// order (parents first, later siblings over earlier ones). An engine module:
// Engine::Current().Module<UIDrawListBuilder>().BuildDrawList(w, h) from the
// renderer, once a frame after the cameras have moved.
class UIDrawListBuilder {
 public:
  // Lays the canvases out for a screen of that size and gathers their graphics.
  // The list stays valid until the next call.
  const UIDrawList& BuildDrawList(int screenWidth, int screenHeight);
  const UIDrawList& drawList() const { return list_; }

 private:
  UIDrawList list_;
};

}  // namespace engine
