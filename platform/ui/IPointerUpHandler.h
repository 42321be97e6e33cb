#pragma once
#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by UI components that want to know when a pointer whose press their
// element took is released, wherever the pointer is by then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
