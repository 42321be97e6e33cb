#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by UI components that want to know when a pointer pressed on their
// element moves, wherever it is by then: the element keeps the pointer until release.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
