/*
 * Checks the event bus, which maps event names to ordered lists of handlers. The configured events
 * list is the source, Initialize and ResetEvents build the name dictionary from it, and Subscribe,
 * Unsubscribe and Invoke then work on that dictionary. Listeners write to one shared journal, so
 * its contents show who was called and in what order. Editing the list and editing the dictionary
 * are separate matters, and several tests check how far one affects the other.
 */
#include "framework/events/CallbackSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/access/FrameworkError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace korva {
namespace {

struct DeadParams : EventParams {
  int who = 0;
};

// Receives events and writes what it got into a shared journal.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  void OnEvent(const EventParams*) { journal->push_back(name); }
  void OnOther(const EventParams*) { journal->push_back(name + ".other"); }
};

class CallbackSystemTest : public ::testing::Test {
 protected:
  // The events list has to be filled before Initialize, which registers the names found in it at
  // that moment.
  void SetUp() override {
    // The sink holds a pointer to this fixture, so TearDown must put the previous one back before
    // the fixture is destroyed.
    previousSink = engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
    bus = &engine::GameObject::Create("Framework").AddComponent<CallbackSystem>();
    bus->events = {EventWithCallback("OnInputStop"), EventWithCallback("OnInputStart"),
                   EventWithCallback("OnDamageReceiverDead")};
    bus->Initialize();
  }
  void TearDown() override { engine::Log::SetSink(previousSink); }

  std::string NotFound(const std::string& name) { return "KORVA FRAMEWORK:  Event (" + name + ") not found"; }
  // Returns the message so that a test can compare its full text. Only FrameworkError is caught;
  // another exception type passes through and fails the test by itself.
  template <typename Fn>
  std::string ErrorOf(Fn&& fn) {
    try {
      fn();
    } catch (const FrameworkError& error) {
      return error.what();
    }
    return "<no error>";
  }

  engine::Engine engine;
  engine::Log::Sink previousSink;
  std::vector<std::string> logLines;
  std::vector<std::string> journal;
  Listener a{"a", &journal};
  Listener b{"b", &journal};
  CallbackSystem* bus = nullptr;
};

TEST_F(CallbackSystemTest, ConfiguredNamesAreRegisteredAndRaiseNothingWithoutSubscribers) {
  for (const char* name : {"OnInputStop", "OnInputStart", "OnDamageReceiverDead"}) EXPECT_TRUE(bus->IsRegistered(name));
  EXPECT_FALSE(bus->IsRegistered("oninputstop"));  // names are case-sensitive
  EXPECT_NO_THROW(bus->Invoke("OnInputStop", nullptr));
  EXPECT_TRUE(journal.empty());
}

TEST_F(CallbackSystemTest, UnregisteredNamesFailToRaiseOrUnsubscribeWhateverTheAutoAddSetting) {
  // Auto-add concerns subscribing only. With it on or off, raising or unsubscribing an unknown
  // name fails, and the failed call must not register the name as a side effect.
  for (bool automatically : {true, false}) {
    SCOPED_TRACE(automatically);
    bus->automaticallyAddEvents = automatically;
    EXPECT_EQ(ErrorOf([&] { bus->Invoke("OnNothing"); }), NotFound("OnNothing"));
    EXPECT_EQ(ErrorOf([&] { bus->Unsubscribe("OnNothing", &a, &Listener::OnEvent); }), NotFound("OnNothing"));
    EXPECT_FALSE(bus->IsRegistered("OnNothing"));
  }
  EXPECT_TRUE(logLines.empty());
}

TEST_F(CallbackSystemTest, SubscribingToAnUnknownNameRegistersItWithOneLogLine) {
  bus->Subscribe("OnCustom", &a, &Listener::OnEvent);
  bus->Subscribe("OnCustom", &b, &Listener::OnEvent);
  // The first subscription registered the name and logged it, so the second found it present and
  // logged nothing.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0],
            "KORVA FRAMEWORK:  You trying to subscribe action on OnCustom event, but it is not found in event "
            "dictionary. Event with this name will be added automatically");
  bus->Invoke("OnCustom");
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

// The failed Subscribe must leave no trace: neither a registered name nor the log line that
// announces an added one.
TEST_F(CallbackSystemTest, SubscribingToAnUnknownNameFailsWhenAutoAddIsOff) {
  bus->automaticallyAddEvents = false;
  EXPECT_EQ(ErrorOf([&] { bus->Subscribe("OnCustom", &a, &Listener::OnEvent); }), NotFound("OnCustom"));
  EXPECT_FALSE(bus->IsRegistered("OnCustom"));
  EXPECT_TRUE(logLines.empty());
  bus->Subscribe("OnInputStop", &a, &Listener::OnEvent);  // configured names still work
  bus->Invoke("OnInputStop");
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(CallbackSystemTest, HandlersRunInOrderOncePerOccurrenceAndUnsubscribeRemovesTheLastEqualOne) {
  bus->Subscribe("OnInputStop", &a, &Listener::OnEvent);
  bus->Subscribe("OnInputStop", &b, &Listener::OnEvent);
  // The same handler is subscribed a second time on purpose. Duplicates are kept and called once
  // for each entry.
  bus->Subscribe("OnInputStop", &a, &Listener::OnEvent);
  bus->Subscribe("OnInputStop", &a, &Listener::OnOther);
  bus->Invoke("OnInputStop");
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "a.other"}));

  journal.clear();
  // A handler made afresh for the same object and operation is equal to the subscribed one.
  bus->Unsubscribe("OnInputStop", CallbackSystem::Handler(&a, &Listener::OnEvent));
  bus->Invoke("OnInputStop");
  // The entries were a, b, a, a.other. Removing the last equal one leaves a, b, a.other; removing
  // the first would have given b, a, a.other.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a.other"}));
}

TEST_F(CallbackSystemTest, UnsubscribingWhatWasNeverSubscribedChangesNothing) {
  bus->Subscribe("OnInputStop", &a, &Listener::OnEvent);
  // Each of the three calls differs from the real subscription in one point: the object, the
  // method or the event name. None of them may remove it.
  EXPECT_NO_THROW(bus->Unsubscribe("OnInputStop", &b, &Listener::OnEvent));
  EXPECT_NO_THROW(bus->Unsubscribe("OnInputStop", &a, &Listener::OnOther));
  EXPECT_NO_THROW(bus->Unsubscribe("OnInputStart", &a, &Listener::OnEvent));
  bus->Invoke("OnInputStop");
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  // An emptied list keeps its name registered.
  bus->Unsubscribe("OnInputStop", &a, &Listener::OnEvent);
  // Repeated on a list that is already empty, which must be accepted as quietly as the first call.
  bus->Unsubscribe("OnInputStop", &a, &Listener::OnEvent);
  EXPECT_TRUE(bus->IsRegistered("OnInputStop"));
}

TEST_F(CallbackSystemTest, ResetEventsDropsSubscriptionsAndNamesAddedOnTheFly) {
  bus->Subscribe("OnInputStop", &a, &Listener::OnEvent);
  bus->Subscribe("OnCustom", &b, &Listener::OnEvent);
  bus->ResetEvents();

  bus->Invoke("OnInputStop");
  EXPECT_TRUE(journal.empty());
  // OnInputStop is a configured name, so it survives the reset with an empty list and
  // unsubscribing from it is no error. OnCustom was only in the dictionary, so both calls on it
  // below fail.
  EXPECT_NO_THROW(bus->Unsubscribe("OnInputStop", &a, &Listener::OnEvent));
  EXPECT_EQ(ErrorOf([&] { bus->Invoke("OnCustom"); }), NotFound("OnCustom"));
  EXPECT_EQ(ErrorOf([&] { bus->Unsubscribe("OnCustom", &b, &Listener::OnEvent); }), NotFound("OnCustom"));

  // GetEventDictionary rebuilds the same way.
  bus->Subscribe("OnInputStart", &a, &Listener::OnEvent);
  bus->Subscribe("OnCustom", &a, &Listener::OnEvent);
  // This call is not a plain read: it rebuilds the dictionary, so the two subscriptions made just
  // above are lost and only the three configured names come back.
  const auto& dictionary = bus->GetEventDictionary();
  EXPECT_EQ(dictionary.size(), 3u);
  for (const auto& [name, handlers] : dictionary) EXPECT_TRUE(handlers.Empty()) << name;
  EXPECT_FALSE(bus->IsRegistered("OnCustom"));
}

TEST_F(CallbackSystemTest, AnInvocationWorksOnTheListAsItWasWhenItBegan) {
  // Changes the list it is being called from: while the event runs it adds one listener at the end
  // and removes another that has not had its turn.
  struct Adder {
    CallbackSystem* bus;
    Listener* late;
    Listener* removed;
    std::vector<std::string>* journal;
    void OnEvent(const EventParams*) {
      journal->push_back("adder");
      bus->Subscribe("OnInputStop", late, &Listener::OnEvent);
      bus->Unsubscribe("OnInputStop", removed, &Listener::OnEvent);
    }
  } adder{bus, &a, &b, &journal};
  bus->Subscribe("OnInputStop", &adder, &Adder::OnEvent);
  bus->Subscribe("OnInputStop", &b, &Listener::OnEvent);

  bus->Invoke("OnInputStop");
  // Listener b still runs although it was removed, and a stays silent although it was added. Both
  // changes count from the next invocation.
  EXPECT_EQ(journal, (std::vector<std::string>{"adder", "b"}));
  journal.clear();
  // Taken out first, since running it again would write to the journal and subscribe a once more.
  // What remains is a alone.
  bus->Unsubscribe("OnInputStop", &adder, &Adder::OnEvent);
  bus->Invoke("OnInputStop");
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(CallbackSystemTest, AFailingHandlerStopsTheInvocationAndReachesTheRaiser) {
  struct Failing {
    void OnEvent(const EventParams*) { throw std::runtime_error("handler failed"); }
  } failing;
  bus->Subscribe("OnInputStop", &a, &Listener::OnEvent);
  bus->Subscribe("OnInputStop", &failing, &Failing::OnEvent);
  bus->Subscribe("OnInputStop", &b, &Listener::OnEvent);
  EXPECT_THROW(bus->Invoke("OnInputStop"), std::runtime_error);
  // Listener a ran before the failure and b after it in the list, so b is never reached. The
  // exception arrives with its own type, not wrapped in a FrameworkError.
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(CallbackSystemTest, HandlersReceiveThePayload) {
  struct Receiver {
    int seen = -1;
    bool empty = false;
    void OnEvent(const EventParams* params) {
      // Invoke without a payload passes null, so a handler has to check before it reads. The
      // dynamic_cast below accepts null and yields null, which leaves seen unchanged.
      empty = params == nullptr;
      if (auto* dead = dynamic_cast<const DeadParams*>(params)) seen = dead->who;
    }
  } receiver;
  bus->Subscribe("OnDamageReceiverDead", &receiver, &Receiver::OnEvent);
  DeadParams params;
  params.who = 42;
  bus->Invoke("OnDamageReceiverDead", &params);
  EXPECT_EQ(receiver.seen, 42);
  // No sender was set on these params, so Sender gives null.
  EXPECT_EQ(params.Sender(), nullptr);
  bus->Invoke("OnDamageReceiverDead");
  EXPECT_TRUE(receiver.empty);
}

TEST_F(CallbackSystemTest, ADuplicateConfiguredNameStopsTheBuildAtItsSecondOccurrence) {
  bus->events = {EventWithCallback("A"), EventWithCallback("B"), EventWithCallback("A"), EventWithCallback("C")};
  EXPECT_THROW(bus->Initialize(), FrameworkError);
  // The build registers names one by one and stops at the second A. A and B are already in by then
  // and stay registered, while C, which comes later, is never reached.
  EXPECT_TRUE(bus->IsRegistered("A"));
  EXPECT_TRUE(bus->IsRegistered("B"));
  EXPECT_FALSE(bus->IsRegistered("C"));
  // Adding a single name directly follows the same rule against duplicates.
  EXPECT_THROW(bus->AddEventInDictionary("B"), FrameworkError);
}

TEST_F(CallbackSystemTest, AddEventNamesTheEntryAfterTheCountBeforeIt) {
  bus->AddEvent();
  ASSERT_EQ(bus->events.size(), 4u);
  // The new name uses the number of entries before the addition: with three configured events it
  // is event3, and on an empty list it starts at event0.
  EXPECT_EQ(bus->events[3].EventName(), "event3");
  // AddEvent touches only the list; a name enters the dictionary at the next build.
  EXPECT_FALSE(bus->IsRegistered("event3"));
  bus->events.clear();
  bus->AddEvent();
  bus->AddEvent();
  EXPECT_EQ(bus->events[0].EventName(), "event0");
  EXPECT_EQ(bus->events[1].EventName(), "event1");
  EXPECT_EQ(EventWithCallback().EventName(), "");
}

TEST_F(CallbackSystemTest, RemoveEventDropsTheEntryAndItsRegisteredName) {
  bus->Subscribe("OnInputStart", &a, &Listener::OnEvent);
  // Index 1 is OnInputStart, so OnDamageReceiverDead moves down into its place. The name goes even
  // though it still has a subscriber.
  bus->RemoveEvent(1);
  ASSERT_EQ(bus->events.size(), 2u);
  EXPECT_EQ(bus->events[1].EventName(), "OnDamageReceiverDead");
  EXPECT_FALSE(bus->IsRegistered("OnInputStart"));

  // Two entries are left, so 2 is the first invalid index. A rejected index must change neither
  // the list nor the registered names.
  for (int index : {-1, 2}) {
    EXPECT_THROW(bus->RemoveEvent(index), std::out_of_range) << index;
  }
  EXPECT_EQ(bus->events.size(), 2u);
  EXPECT_TRUE(bus->IsRegistered("OnInputStop"));
  EXPECT_TRUE(bus->IsRegistered("OnDamageReceiverDead"));
}

TEST_F(CallbackSystemTest, RemoveEventBeforeTheFirstBuildOnlyEditsTheList) {
  // This second bus has not been initialized, so RemoveEvent finds no registered name to drop and
  // must not fail because of that.
  auto& fresh = engine::GameObject::Create("Other").AddComponent<CallbackSystem>();
  fresh.events = {EventWithCallback("X"), EventWithCallback("Y")};
  fresh.RemoveEvent(0);
  ASSERT_EQ(fresh.events.size(), 1u);
  fresh.Initialize();
  EXPECT_FALSE(fresh.IsRegistered("X"));
  EXPECT_TRUE(fresh.IsRegistered("Y"));
}

}  // namespace
}  // namespace korva
