#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/EventParams.h"
#include "framework/events/EventWithCallback.h"
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

namespace korva {

// The framework's event bus: handlers subscribed under an event name are called
// synchronously, in subscription order, when the name is raised. The names it
// knows come from its configured list; subscribing may add more on the fly.
class CallbackSystem : public engine::Component {
 public:
  using Handler = engine::Handler<const EventParams*>;
  using Handlers = engine::HandlerList<const EventParams*>;
  // Looked up by any string (a key constant needs no std::string made for it).
  using EventDictionary = std::map<std::string, Handlers, std::less<>>;

  // The configured list; the names registered after every rebuild.
  std::vector<EventWithCallback> events;
  bool automaticallyAddEvents = true;

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize();

  void Subscribe(const std::string& eventName, Handler handler);
  template <typename T, typename Method>
  void Subscribe(const std::string& eventName, T* receiver, Method method) {
    Subscribe(eventName, Handler(receiver, method));
  }
  // Subscribes as Subscribe does; the handler goes when the subscription does
  // (or when the bus or its names are reset).
  [[nodiscard]] engine::Subscription Listen(const std::string& eventName, Handler handler);
  template <typename T, typename Method>
  [[nodiscard]] engine::Subscription Listen(const std::string& eventName, T* receiver, Method method) {
    return Listen(eventName, Handler(receiver, method));
  }
  void Unsubscribe(std::string_view eventName, const Handler& handler);
  template <typename T, typename Method>
  void Unsubscribe(std::string_view eventName, T* receiver, Method method) {
    Unsubscribe(eventName, Handler(receiver, method));
  }
  // `callbackParams` may be null.
  void Invoke(std::string_view eventName, const EventParams* callbackParams = nullptr);

  // Back to the configured names, with no subscriptions.
  void ResetEvents();
  void AddEventInDictionary(const std::string& name);
  // Rebuilds the dictionary (like ResetEvents) and returns it.
  const EventDictionary& GetEventDictionary();

  bool IsRegistered(std::string_view eventName) const { return eventDictionary.find(eventName) != eventDictionary.end(); }

  // Editing the configured list (scene set-up); the dictionary is not rebuilt.
  void AddEvent();
  void RemoveEvent(int index);

 private:
  void FillEventDictionary();
  Handlers& Registered(std::string_view eventName);
  // The list of a name, added first where the bus adds names on the fly.
  Handlers& ListFor(const std::string& eventName);

  EventDictionary eventDictionary;
  bool dictionaryBuilt = false;
};

}  // namespace korva
