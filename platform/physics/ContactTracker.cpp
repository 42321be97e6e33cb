/*
 * Turns the touch reports of a step into enter and exit calls. Touching puts each report in a
 * fixed a/b order and stores it; Finish sorts and merges the reports, compares them with the pairs
 * active after the last step, and announces the differences. Forget ends a collider's contacts at
 * once, even from inside a hook that Finish is running. For that reason active_ is brought up to
 * date before hooks are called, and events hold Refs that are resolved again at the time of the
 * call.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Calls `hook(component, other)` on each component of self's object, stopping
// once the object goes inactive or either collider goes away (a hook may
// deactivate or destroy things).
template <typename Hook>
void CallOnObject(const Ref<Collider>& self, const Ref<Collider>& other, Hook&& hook) {
  // The list is read by index and its size checked on each turn, so a hook that changes the list
  // leaves no stale iterator behind; components appended during the walk are reached too.
  for (std::size_t i = 0;; ++i) {
    Collider* live = self.Get();
    Collider* partner = other.Get();
    if (!live || !partner) return;
    GameObject& object = live->gameObject();
    if (object.IsDestroyed() || !object.activeInHierarchy() || i >= object.components().size()) return;
    Component& component = *object.components()[i];
    if (!component.IsDestroyed()) hook(component, *partner);
  }
}

// Builds one side's view of a pair. If a moves at (3, 0, 0) and b is at rest, a is told (-3, 0, 0)
// and b is told (3, 0, 0).
Collision CollisionFor(Collider& self, Collider& other, const ContactTracker::Touch* touch, bool selfIsA) {
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = other.attachedRigidbody();
  collision.gameObject = &other.gameObject();
  collision.transform = &other.transform();
  collision.thisCollider = &self;
  if (!touch) return collision;
  const glm::vec3 selfVelocity = selfIsA ? touch->velocityA : touch->velocityB;
  const glm::vec3 otherVelocity = selfIsA ? touch->velocityB : touch->velocityA;
  collision.relativeVelocity = otherVelocity - selfVelocity;
  collision.contactCount = touch->contactCount;
  for (int i = 0; i < touch->contactCount; ++i) {
    ContactPoint point = touch->points[static_cast<std::size_t>(i)];
    // Stored normals point towards a, so b needs them reversed to have them point at itself.
    if (!selfIsA) point.normal = -point.normal;
    collision.contacts[static_cast<std::size_t>(i)] = point;
  }
  return collision;
}

}  // namespace

// Gives one key per pair only after Touching has ordered a and b. The trigger flag is part of the
// key, so a pair that changes from trigger to solid ends one contact and begins another.
ContactTracker::Key ContactTracker::KeyOf(const Touch& touch) {
  return {touch.a->GetInstanceID(), touch.b->GetInstanceID(), touch.trigger};
}

ContactTracker::ContactTracker() {
  touches_.reserve(kExpectedPairs);
  order_.reserve(kExpectedPairs);
  merged_.reserve(kExpectedPairs);
  active_.reserve(kExpectedPairs);
  nextActive_.reserve(kExpectedPairs);
  events_.reserve(kExpectedPairs);
  ended_.reserve(kExpectedPairs);
}

void ContactTracker::Touching(const Touch& touch) {
  if (!touch.a || !touch.b || touch.a == touch.b) return;
  Touch ordered = touch;
  // Ids 9 and 4 are stored as 4 and 9. The velocities move with their colliders, and the normals
  // are negated so that they still point from b towards a.
  if (ordered.a->GetInstanceID() > ordered.b->GetInstanceID()) {
    std::swap(ordered.a, ordered.b);
    std::swap(ordered.velocityA, ordered.velocityB);
    for (int i = 0; i < ordered.contactCount; ++i) ordered.points[static_cast<std::size_t>(i)].normal *= -1.0f;
  }
  touches_.push_back(ordered);
}

void ContactTracker::Finish() {
  // Reports sorted by pair, those of one pair in the order they came; sorting
  // indices in place allocates nothing.
  order_.resize(touches_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) {
    const Key kx = KeyOf(touches_[x]);
    const Key ky = KeyOf(touches_[y]);
    return kx < ky || (kx == ky && x < y);
  });
  // Merge the reports of one pair (a compound reports each child on its own).
  merged_.clear();
  for (const std::uint32_t i : order_) {
    const Touch& from = touches_[i];
    // Sorting has put equal keys side by side, so comparing with the last merged entry is enough.
    // The first report's velocities stand, and points beyond the limit are dropped: 3 points
    // followed by 2 keep 4.
    if (!merged_.empty() && KeyOf(merged_.back()) == KeyOf(from)) {
      Touch& into = merged_.back();
      for (int p = 0; p < from.contactCount && into.contactCount < Collision::MaxContacts; ++p) {
        into.points[static_cast<std::size_t>(into.contactCount++)] = from.points[static_cast<std::size_t>(p)];
      }
    } else {
      merged_.push_back(from);
    }
  }
  touches_.clear();

  // Both lists are in key order: walk them together.
  events_.clear();
  nextActive_.clear();
  std::size_t active = 0;
  std::size_t now = 0;
  while (active < active_.size() || now < merged_.size()) {
    // The smaller key goes first. With active pairs (1,2), (1,5) and current pairs (1,5), (3,4),
    // the walk ends (1,2), carries (1,5) over and begins (3,4).
    const bool takeActive =
        now == merged_.size() || (active < active_.size() && active_[active].key < KeyOf(merged_[now]));
    const bool same = !takeActive && active < active_.size() && active_[active].key == KeyOf(merged_[now]);
    if (same) {
      // The old entry is carried over with its announced flag, so a lasting contact gets no second
      // enter.
      nextActive_.push_back(active_[active++]);
      ++now;
    } else if (takeActive) {
      const ActiveEntry& gone = active_[active++];
      if (gone.value.announced) events_.push_back({gone.key, false, gone.value.a, gone.value.b, {}});
    } else {
      const Touch& touch = merged_[now++];
      nextActive_.push_back({KeyOf(touch), Active{Ref<Collider>(touch.a), Ref<Collider>(touch.b), false}});
      events_.push_back({KeyOf(touch), true, Ref<Collider>(touch.a), Ref<Collider>(touch.b), touch});
    }
  }
  // The swap comes before any hook, so a Forget called from one works on this step's pairs. The
  // old list's storage serves the next step.
  active_.swap(nextActive_);

  // Hooks may add or remove colliders (which may end contacts), so each event is
  // checked again just before it is announced.
  for (const bool trigger : {true, false}) {
    for (const bool enter : {false, true}) {
      for (const Event& event : events_) {
        if (event.key.trigger != trigger || event.enter != enter) continue;
        if (enter) {
          auto it = std::lower_bound(active_.begin(), active_.end(), event.key,
                                     [](const ActiveEntry& entry, const Key& key) { return entry.key < key; });
          // A hook may have called Forget and removed or shifted entries, hence the fresh search
          // by key. An enter whose pair has gone is skipped.
          if (it == active_.end() || it->key != event.key || it->value.announced) continue;
          // Set before the calls, so that if an enter hook removes one of the colliders, Forget
          // finds the pair announced and sends its exit.
          it->value.announced = true;
        }
        Announce(event);
      }
    }
  }
  events_.clear();
}

// Takes the collider's pairs out of active_ before calling any hook, so a nested Forget cannot end
// the same pair twice. Pairs whose enter has not been called are dropped silently.
void ContactTracker::Forget(Collider& collider) {
  const int id = collider.GetInstanceID();
  // The calls below may forget other colliders: each call works on its own end of ended_.
  const std::size_t first = ended_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    ActiveEntry& entry = active_[i];
    if (entry.key.low != id && entry.key.high != id) {
      if (kept != i) active_[kept] = std::move(entry);
      ++kept;
      continue;
    }
    if (entry.value.announced) ended_.push_back({entry.key, false, entry.value.a, entry.value.b, {}});
  }
  active_.resize(kept);
  for (std::size_t i = first; i < ended_.size(); ++i) {
    // Copied, because a nested Forget may append to ended_ and move its storage while this event
    // is in use.
    const Event event = ended_[i];
    Announce(event);
  }
  // Cuts the list back to where this call began, leaving the events of an outer Forget in place.
  ended_.resize(first);
}

// If either collider is already gone, neither side is told. Otherwise a's object hears first, then
// b's.
void ContactTracker::Announce(const Event& event) {
  Collider* a = event.a.Get();
  Collider* b = event.b.Get();
  if (!a || !b) return;
  if (event.key.trigger) {
    if (event.enter) {
      CallOnObject(event.a, event.b, [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
      CallOnObject(event.b, event.a, [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
    } else {
      CallOnObject(event.a, event.b, [](Component& c, Collider& other) { c.OnTriggerExit(other); });
      CallOnObject(event.b, event.a, [](Component& c, Collider& other) { c.OnTriggerExit(other); });
    }
    return;
  }
  const Touch* touch = event.enter ? &event.touch : nullptr;
  // Both views are built while a and b are known to be alive; a hook on the first side may destroy
  // either, and CallOnObject then makes no more calls.
  const Collision forA = CollisionFor(*a, *b, touch, true);
  const Collision forB = CollisionFor(*b, *a, touch, false);
  if (event.enter) {
    CallOnObject(event.a, event.b, [&](Component& c, Collider&) { c.OnCollisionEnter(forA); });
    CallOnObject(event.b, event.a, [&](Component& c, Collider&) { c.OnCollisionEnter(forB); });
  } else {
    CallOnObject(event.a, event.b, [&](Component& c, Collider&) { c.OnCollisionExit(forA); });
    CallOnObject(event.b, event.a, [&](Component& c, Collider&) { c.OnCollisionExit(forB); });
  }
}

}  // namespace engine
