/*
 * Keeps a dictionary from event name to handler list, built from the configured events. Subscribe
 * and Listen go through ListFor, which may add a missing name, while Unsubscribe and Invoke go
 * through Registered, which throws instead. Initialize, ResetEvents and GetEventDictionary share
 * one rebuild that drops every subscription, so subscribers must register again after it.
 */
#include "framework/events/CallbackSystem.h"

#include <stdexcept>

#include "framework/access/FrameworkError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(CallbackSystem);

namespace {
FrameworkError NotFound(std::string_view eventName) {
  return FrameworkError("KORVA FRAMEWORK:  Event (" + std::string(eventName) + ") not found");
}
}  // namespace

void CallbackSystem::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("events", events);
  visitor.Field("automaticallyAddEvents", automaticallyAddEvents);
}

void CallbackSystem::Initialize() { FillEventDictionary(); }

void CallbackSystem::FillEventDictionary() {
  // A fresh dictionary also loses the names that ListFor added, since those are never written to
  // the configured list.
  eventDictionary = EventDictionary();
  dictionaryBuilt = true;
  // A name configured twice throws on its second entry, leaving the dictionary filled only up to
  // that point.
  for (const EventWithCallback& entry : events) AddEventInDictionary(entry.EventName());
}

void CallbackSystem::AddEventInDictionary(const std::string& name) {
  // emplace leaves an existing entry alone and reports false, so a duplicate cannot wipe the
  // handlers already subscribed under the name.
  if (!eventDictionary.emplace(name, Handlers()).second) {
    throw FrameworkError("An item with the same key has already been added. Key: " + name);
  }
}

CallbackSystem::Handlers& CallbackSystem::Registered(std::string_view eventName) {
  auto it = eventDictionary.find(eventName);
  // Throws even when automaticallyAddEvents is true: raising a name that is neither configured nor
  // subscribed to is an error, not a silent no-op.
  if (it == eventDictionary.end()) throw NotFound(eventName);
  return it->second;
}

void CallbackSystem::Subscribe(const std::string& eventName, Handler handler) {
  ListFor(eventName).Subscribe(std::move(handler));
}

engine::Subscription CallbackSystem::Listen(const std::string& eventName, Handler handler) {
  return ListFor(eventName).Listen(std::move(handler));
}

CallbackSystem::Handlers& CallbackSystem::ListFor(const std::string& eventName) {
  if (!IsRegistered(eventName)) {
    if (!automaticallyAddEvents) throw NotFound(eventName);
    engine::Log::Info("KORVA FRAMEWORK:  You trying to subscribe action on " + eventName +
                      " event, but it is not found in event dictionary. Event with this name will be added "
                      "automatically");
    // Added before the lookup below, so at() finds the name on both paths.
    AddEventInDictionary(eventName);
  }
  return eventDictionary.at(eventName);
}

void CallbackSystem::Unsubscribe(std::string_view eventName, const Handler& handler) {
  Registered(eventName).Unsubscribe(handler);
}

void CallbackSystem::Invoke(std::string_view eventName, const EventParams* callbackParams) {
  // HandlerList invokes a snapshot, so handlers may subscribe, unsubscribe or even reset the bus.
  Registered(eventName).Invoke(callbackParams);
}

void CallbackSystem::ResetEvents() { FillEventDictionary(); }

const CallbackSystem::EventDictionary& CallbackSystem::GetEventDictionary() {
  // Not a plain getter: calling it on a running bus discards the current subscriptions.
  FillEventDictionary();
  return eventDictionary;
}

// The number is the list's current size, so an empty list gets "event0" and then "event1".
void CallbackSystem::AddEvent() { events.emplace_back("event" + std::to_string(events.size())); }

void CallbackSystem::RemoveEvent(int index) {
  // The sign is tested first, so the cast to size_t only sees non-negative values.
  if (index < 0 || static_cast<std::size_t>(index) >= events.size()) {
    throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  // The name is read from the list entry, so the dictionary must be updated before that entry is
  // erased. The handlers subscribed under the name go with it.
  if (dictionaryBuilt) eventDictionary.erase(events[static_cast<std::size_t>(index)].EventName());
  events.erase(events.begin() + index);
}

}  // namespace korva
