#pragma once
#include <array>
#include <compare>
#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace engine {

// Which collider pairs touch from one physics step to the next, and the enter and
// exit calls that follow: a pair is announced once when it starts touching and
// once when it stops, or when one of its colliders leaves the world. Calls go to
// every live component of each side's object while that object is active.
class ContactTracker {
 public:
  struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int contactCount = 0;
    std::array<ContactPoint, Collision::MaxContacts> points{};  // normals point from b towards a
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
  };

  // Lists with room for a crowded arena's contacts from the start.
  ContactTracker();

  // During a step: a pair that touches now. Reports of the same pair merge.
  void Touching(const Touch& touch);
  // Ends the step: calls the exits and then the enters since the last step,
  // triggers before collisions, each in a fixed order.
  void Finish();
  // The collider leaves the world: the contacts it had end now.
  void Forget(Collider& collider);

  int activeCount() const { return static_cast<int>(active_.size()); }
  // Every list is kept between steps: once grown, a step allocates nothing.

 private:
  static constexpr std::size_t kExpectedPairs = 128;

  struct Key {
    int low = 0;
    int high = 0;
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Active {
    Ref<Collider> a;
    Ref<Collider> b;
    bool announced = false;  // its enter has been called
  };
  struct ActiveEntry {
    Key key;
    Active value;
  };
  struct Event {
    Key key;
    bool enter = false;
    Ref<Collider> a;
    Ref<Collider> b;
    Touch touch;
  };

  static Key KeyOf(const Touch& touch);
  static void Announce(const Event& event);

  std::vector<Touch> touches_;  // this step's, a before b by instance id
  std::vector<std::uint32_t> order_;  // touches_ by key, then as reported
  std::vector<Touch> merged_;
  std::vector<ActiveEntry> active_;  // by key
  std::vector<ActiveEntry> nextActive_;
  std::vector<Event> events_;
  std::vector<Event> ended_;  // Forget's, with room for the calls it makes
};

}  // namespace engine
