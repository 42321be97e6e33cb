#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by UI components that want to know when a pointer is pressed and
// released over their element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
