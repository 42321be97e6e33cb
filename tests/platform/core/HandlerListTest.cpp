/*
 * Runs HandlerList through subscribe, unsubscribe and invoke, and judges it by the strings its
 * handlers append to one shared vector, which shows both who was called and in what order. The
 * fixture owns that vector and the list under test, while the listeners and the plain service only
 * point at the vector. The tests go from order and equality of handlers to changes made while the
 * list is being invoked and to components destroyed while still subscribed. The last ones use the
 * Subscription objects that Listen returns, which take their handler away when cancelled,
 * reassigned or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/HandlerList.h"

namespace engine {
namespace {

using coretest::CoreFixture;
using Calls = std::vector<std::string>;

// A component that listens to events and notes who heard what.
class Listener : public Component {
 public:
  Listener(Calls& calls, std::string name) : calls_(&calls), name_(std::move(name)) {}
  void OnA(int value) { calls_->push_back(name_ + ".A" + std::to_string(value)); }
  void OnB(int value) { calls_->push_back(name_ + ".B" + std::to_string(value)); }
  // A pointer to a virtual member is represented differently from one to a plain member, so
  // comparing and calling handlers is tested with both kinds.
  virtual void OnVirtual(int value) { calls_->push_back(name_ + ".V" + std::to_string(value)); }
  void OnConst(int value) const { calls_->push_back(name_ + ".C" + std::to_string(value)); }

 private:
  Calls* calls_;
  std::string name_;
};

// A receiver that is not a scene object: never considered dead.
struct Service {
  Calls* calls;
  void OnA(int value) { calls->push_back("service.A" + std::to_string(value)); }
};

class HandlerListTest : public CoreFixture {
 protected:
  // The returned reference dangles once the component or its object is destroyed, so after that
  // only its address may be used.
  Listener& Make(const std::string& name) { return Object(name).AddComponent<Listener>(calls, name); }

  Calls calls;
  HandlerList<int> list;
};

TEST_F(HandlerListTest, InvokeCallsHandlersInSubscriptionOrderDuplicatesIncluded) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Service service{&calls};
  // b goes first although a was made first, so the expected order can only come from the
  // subscriptions, not from when the objects were created.
  list.Subscribe(&b, &Listener::OnA);
  list.Subscribe(&a, &Listener::OnB);
  list.Subscribe(Handler<int>([&](int v) { calls.push_back("fn" + std::to_string(v)); }));
  list.Subscribe(&service, &Service::OnA);
  list.Subscribe(&b, &Listener::OnA);
  list.Subscribe(&a, &Listener::OnConst);
  // Equal handlers are counted separately: b.OnA was subscribed twice and makes up two of the six.
  EXPECT_EQ(list.Count(), 6u);
  list.Invoke(7);
  EXPECT_EQ(calls, (Calls{"b.A7", "a.B7", "fn7", "service.A7", "b.A7", "a.C7"}));
}

TEST_F(HandlerListTest, UnsubscribeRemovesTheLastEqualHandlerOnly) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  list.Subscribe(&a, &Listener::OnA);
  list.Subscribe(&b, &Listener::OnA);
  list.Subscribe(&a, &Listener::OnA);
  list.Subscribe(&b, &Listener::OnB);

  // The list is a.A, b.A, a.A, b.B here. Removing the first a.A instead of the last would give
  // b.A1, a.A1, b.B1, so the order below tells the two apart.
  list.Unsubscribe(&a, &Listener::OnA);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"a.A1", "b.A1", "b.B1"})) << "the later a.A went, the earlier one stays in place";

  calls.clear();
  list.Unsubscribe(&a, &Listener::OnB);  // not subscribed: no change
  list.Unsubscribe(&b, &Listener::OnVirtual);
  list.Unsubscribe(&a, &Listener::OnA);
  // The call before took the last a.A, so this one finds no equal handler and must leave b's two
  // entries alone.
  list.Unsubscribe(&a, &Listener::OnA);
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"b.A2", "b.B2"}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(HandlerListTest, HandlersFromTheSameObjectAndMethodAreEqual) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Service service{&calls};
  auto fn = [](int) {};
  const Handler<int> lambda(fn);
  const Handler<int> lambdaCopy = lambda;
  // Only the address matters: it is handed to handlers as their identity, and the value is never
  // read.
  int identity = 0;

  struct Case {
    const char* what;
    Handler<int> left, right;
    bool equal;
  };
  const Case cases[] = {
      {"same object and method", {&a, &Listener::OnA}, {&a, &Listener::OnA}, true},
      {"same object, other method", {&a, &Listener::OnA}, {&a, &Listener::OnB}, false},
      {"other object, same method", {&a, &Listener::OnA}, {&b, &Listener::OnA}, false},
      {"virtual method", {&a, &Listener::OnVirtual}, {&a, &Listener::OnVirtual}, true},
      {"virtual against plain", {&a, &Listener::OnVirtual}, {&a, &Listener::OnA}, false},
      {"const method", {&a, &Listener::OnConst}, {&a, &Listener::OnConst}, true},
      {"plain receiver", {&service, &Service::OnA}, {&service, &Service::OnA}, true},
      {"callable and its copy", lambda, lambdaCopy, true},
      {"two handlers of one callable", Handler<int>(fn), Handler<int>(fn), false},
      {"same identity", Handler<int>(fn, &identity), Handler<int>([](int) {}, &identity), true},
      {"identity against member", Handler<int>(fn, &a), {&a, &Listener::OnA}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;

  // Unsubscribing by an equal handler works for callables with an identity.
  list.Subscribe(Handler<int>([&](int) { calls.push_back("identified"); }, &identity));
  // This handler wraps a different callable from the subscribed one. The shared identity alone
  // makes them equal, so the entry goes.
  list.Unsubscribe(Handler<int>(fn, &identity));
  EXPECT_TRUE(list.Empty());
}

TEST_F(HandlerListTest, InvokeCallsASnapshot) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  // The first handler adds c and removes b while the list is being invoked.
  const Handler<int> editor([&](int v) {
    calls.push_back("edit" + std::to_string(v));
    // This changes the list at once but not the invoke that is running, so c is first heard in the
    // next one.
    list.Subscribe(&c, &Listener::OnA);
    list.Unsubscribe(&b, &Listener::OnA);
  });
  // The editor has to come first, so that its changes are made before a and b have had their turn.
  list.Subscribe(editor);
  list.Subscribe(&a, &Listener::OnA);
  list.Subscribe(&b, &Listener::OnA);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"edit1", "a.A1", "b.A1"})) << "added: not called yet; removed: still called";

  calls.clear();
  // Removal works because the named handler equals the copy in the list. Left in place, the editor
  // would subscribe c again on the next invoke.
  list.Unsubscribe(editor);
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"a.A2", "c.A2"}));
}

TEST_F(HandlerListTest, AHandlerClearingTheListDuringInvokeStillLetsTheRestRun) {
  Listener& a = Make("a");
  list.Subscribe(Handler<int>([&](int) { list.Clear(); }));
  list.Subscribe(&a, &Listener::OnA);
  list.Invoke(3);
  // The clearing handler logs nothing, so this one entry shows that a was called after the list
  // had been emptied.
  EXPECT_EQ(calls, (Calls{"a.A3"}));
  EXPECT_TRUE(list.Empty());
}

TEST_F(HandlerListTest, HandlersOfDestroyedComponentsAreSkipped) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  list.Subscribe(&a, &Listener::OnA);
  list.Subscribe(&b, &Listener::OnVirtual);
  list.Subscribe(&c, &Listener::OnA);

  Destroy(&b);
  list.Invoke(1);
  EXPECT_EQ(calls, (Calls{"a.A1", "b.V1", "c.A1"})) << "still alive until the end of the frame";

  calls.clear();
  Frame();  // b's memory is gone now: calling it would be a use after free
  // Destroys the whole object rather than just the component, which must silence its handler as
  // well.
  Destroy(&c.gameObject());
  Frame();
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"a.A2"}));

  // The dead entry is still there and can be unsubscribed without touching it.
  list.Unsubscribe(&a, &Listener::OnA);
  // The log was not cleared since the last invoke, so finding it unchanged means that nobody was
  // called.
  list.Invoke(3);
  EXPECT_EQ(calls, (Calls{"a.A2"}));
}

TEST(HandlerListSignatureTest, PassesReferencesAndSeveralArguments) {
  HandlerList<std::string&, int> list;
  // Both handlers work on the caller's string: "x" becomes "x2", then "x2!!". If the list passed
  // copies, the text would still be "x" afterwards.
  list.Subscribe(Handler<std::string&, int>([](std::string& text, int n) { text += std::to_string(n); }));
  list.Subscribe(Handler<std::string&, int>([](std::string& text, int n) { text += std::string(n, '!'); }));
  std::string text = "x";
  list.Invoke(text, 2);
  EXPECT_EQ(text, "x2!!");

  HandlerList<> empty;
  empty.Invoke();
  EXPECT_TRUE(empty.Empty());
}

TEST_F(HandlerListTest, AListenSubscriptionUnsubscribesItsOwnHandlerWhenItGoes) {
  Listener& a = Make("a");
  // The handler keeps the bare `name` pointer, so callers must pass text that outlives it, such as
  // a string literal.
  auto note = [&](const char* name) { return Handler<int>([this, name](int v) { calls.push_back(name + std::to_string(v)); }); };
  list.Subscribe(&a, &Listener::OnA);
  {
    Subscription first = list.Listen(note("x"));
    Subscription second = list.Listen(&a, &Listener::OnA);  // equal to the plain subscription before it
    EXPECT_TRUE(first.active());
    list.Invoke(1);
    // The list goes from a.A, x, a.A to a.A, a.A here, and the end of the scope takes one more
    // a.A. That leaves a single call for the third invoke.
    first.Cancel();
    EXPECT_FALSE(first.active());
    first.Cancel();  // once only
    list.Invoke(2);
  }
  list.Invoke(3);
  EXPECT_EQ(calls, (Calls{"a.A1", "x1", "a.A1", "a.A2", "a.A2", "a.A3"}))
      << "each subscription took away one handler, the plain one stays";
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(HandlerListTest, AMovedOrReassignedSubscriptionEndsExactlyOnce) {
  std::vector<Subscription> held;
  held.push_back(list.Listen(Handler<int>([this](int v) { calls.push_back(std::string("y").append(std::to_string(v))); })));
  Subscription moved = std::move(held.back());
  // Destroys the moved-from subscription, which must no longer remove anything: y has to hear the
  // next invoke.
  held.clear();
  list.Invoke(1);
  // Assigning over a live subscription ends the old one first. If y stayed subscribed, the second
  // invoke would log y2 as well.
  moved = list.Listen(Handler<int>([this](int v) { calls.push_back(std::string("z").append(std::to_string(v))); }));
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"y1", "z2"}));
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(HandlerListTest, ASubscriptionThatOutlivesItsListDoesNothing) {
  Subscription outliving;
  {
    HandlerList<int> shortLived;
    outliving = shortLived.Listen(Handler<int>([](int) {}));
    // Copied while a subscription to the original is active. The copy starts with the same one
    // handler, and that subscription does not govern it.
    HandlerList<int> copy = shortLived;  // the copy's handlers are its own
    EXPECT_EQ(copy.Count(), 1u);
  }
  outliving.Cancel();  // no list to touch: must not crash (the sanitizer build checks)
  EXPECT_FALSE(outliving.active());
}

}  // namespace
}  // namespace engine
