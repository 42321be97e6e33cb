#pragma once
#include <string>
#include <utility>

#include "platform/content/FieldVisitor.h"

namespace korva {

// One entry of the event bus's configured list of event names.
class EventWithCallback {
 public:
  EventWithCallback() = default;
  explicit EventWithCallback(std::string name) : eventName(std::move(name)) {}

  const std::string& EventName() const { return eventName; }

  void Visit(engine::FieldVisitor& visitor) { visitor.Field("eventName", eventName); }

 private:
  std::string eventName;
};

}  // namespace korva
