#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by UI components that want to know when a pointer goes down on
// their element (or on an element inside it that has no handler of its own).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
