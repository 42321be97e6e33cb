#pragma once
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace korva {

// Base of every event payload.
class EventParams {
 public:
  virtual ~EventParams() = 0;

  engine::Object* Sender() const { return sender.Get(); }

 protected:
  EventParams() = default;
  EventParams(const EventParams&) = default;
  EventParams& operator=(const EventParams&) = default;

  // Nothing assigns it yet; kept so payloads can name their raiser later.
  engine::Ref<engine::Object> sender;
};

inline EventParams::~EventParams() = default;

}  // namespace korva
