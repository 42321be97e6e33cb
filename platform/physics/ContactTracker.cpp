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
    if (!selfIsA) point.normal = -point.normal;
    collision.contacts[static_cast<std::size_t>(i)] = point;
  }
  return collision;
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Touch& touch) {
  return {touch.a->GetInstanceID(), touch.b->GetInstanceID(), touch.trigger};
}

void ContactTracker::Touching(const Touch& touch) {
  if (!touch.a || !touch.b || touch.a == touch.b) return;
  Touch ordered = touch;
  if (ordered.a->GetInstanceID() > ordered.b->GetInstanceID()) {
    std::swap(ordered.a, ordered.b);
    std::swap(ordered.velocityA, ordered.velocityB);
    for (int i = 0; i < ordered.contactCount; ++i) ordered.points[static_cast<std::size_t>(i)].normal *= -1.0f;
  }
  touches_.push_back(ordered);
}

void ContactTracker::Finish() {
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const Touch& x, const Touch& y) { return KeyOf(x) < KeyOf(y); });
  // Merge the reports of one pair (a compound reports each child on its own).
  std::size_t unique = 0;
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    if (unique > 0 && KeyOf(touches_[unique - 1]) == KeyOf(touches_[i])) {
      Touch& into = touches_[unique - 1];
      const Touch& from = touches_[i];
      for (int p = 0; p < from.contactCount && into.contactCount < Collision::MaxContacts; ++p) {
        into.points[static_cast<std::size_t>(into.contactCount++)] = from.points[static_cast<std::size_t>(p)];
      }
    } else {
      touches_[unique++] = touches_[i];
    }
  }
  touches_.resize(unique);

  // Both lists are in key order: walk them together.
  events_.clear();
  auto active = active_.begin();
  std::size_t now = 0;
  while (active != active_.end() || now < touches_.size()) {
    const bool takeActive = now == touches_.size() || (active != active_.end() && active->first < KeyOf(touches_[now]));
    const bool same = !takeActive && active != active_.end() && active->first == KeyOf(touches_[now]);
    if (same) {
      ++active;
      ++now;
    } else if (takeActive) {
      if (active->second.announced) events_.push_back({active->first, false, active->second.a, active->second.b, {}});
      active = active_.erase(active);
    } else {
      const Touch& touch = touches_[now++];
      active_.emplace(KeyOf(touch), Active{Ref<Collider>(touch.a), Ref<Collider>(touch.b), false});
      events_.push_back({KeyOf(touch), true, Ref<Collider>(touch.a), Ref<Collider>(touch.b), touch});
    }
  }
  touches_.clear();

  // Hooks may add or remove colliders (which may end contacts), so each event is
  // checked again just before it is announced.
  for (const bool trigger : {true, false}) {
    for (const bool enter : {false, true}) {
      for (const Event& event : events_) {
        if (event.key.trigger != trigger || event.enter != enter) continue;
        if (enter) {
          auto it = active_.find(event.key);
          if (it == active_.end() || it->second.announced) continue;
          it->second.announced = true;
        }
        Announce(event);
      }
    }
  }
  events_.clear();
}

void ContactTracker::Forget(Collider& collider) {
  const int id = collider.GetInstanceID();
  std::vector<Event> ended;
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->first.low != id && it->first.high != id) {
      ++it;
      continue;
    }
    if (it->second.announced) ended.push_back({it->first, false, it->second.a, it->second.b, {}});
    it = active_.erase(it);
  }
  for (const Event& event : ended) Announce(event);
}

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
