/*
 * Pins down when a Ref reads null. A reference to a component or GameObject, also through an
 * interface or a base type, stays set after Destroy and goes empty once the frame has ended; one
 * to a plain object has no such life to watch and stays set. The tests build objects through the
 * fixture and step frames to let deferred destroys happen.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Ref.h"

namespace engine {
namespace {

using coretest::CoreFixture;

// An interface that components and plain objects may implement.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void TakeDamage(int amount) = 0;
};

// Damageable knows nothing of Component, so a Ref<Damageable> must find out from the Crate itself
// that its target can be destroyed.
class Crate : public Component, public Damageable {
 public:
  void TakeDamage(int amount) override { health -= amount; }
  int health = 10;
};

struct Statue : Damageable {
  void TakeDamage(int) override { ++hits; }
  int hits = 0;
};

class RefTest : public CoreFixture {};

TEST_F(RefTest, InterfaceRefToAComponentReadsNullOnceItIsDestroyed) {
  GameObject& object = Object("Crate");
  Crate& crate = object.AddComponent<Crate>();
  Ref<Damageable> target(&crate);
  ASSERT_TRUE(target);
  target->TakeDamage(3);
  EXPECT_EQ(crate.health, 7);
  // Damageable is the second base, so its pointer may hold another address than the Crate's; the
  // Ref must hand back the interface pointer.
  EXPECT_EQ(target.Get(), static_cast<Damageable*>(&crate));
  EXPECT_TRUE(target == static_cast<Damageable*>(&crate));

  Ref<Damageable> copy = target;
  Ref<Crate> typed(&crate);
  Ref<Component> asComponent = typed;  // converting to a base keeps watching the same life
  Destroy(&object);
  EXPECT_TRUE(target) << "destroy takes effect at the end of the frame";
  Frame();
  EXPECT_FALSE(target);
  EXPECT_EQ(target.Get(), nullptr);
  EXPECT_EQ(target.operator->(), nullptr);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(typed);
  EXPECT_FALSE(asComponent);
  EXPECT_TRUE(target == copy);
  EXPECT_TRUE(target == nullptr);
}

TEST_F(RefTest, RefsToPlainObjectsNeverReadNull) {
  Statue statue;
  Ref<Damageable> target(&statue);
  Frame();
  ASSERT_TRUE(target);
  target->TakeDamage(1);
  EXPECT_EQ(statue.hits, 1);
}

TEST_F(RefTest, EmptyAndResetRefsReadNull) {
  Ref<Crate> none;
  Ref<Crate> null = nullptr;
  EXPECT_FALSE(none);
  EXPECT_FALSE(null);
  EXPECT_TRUE(none == null);

  GameObject& object = Object("O");
  Crate& crate = object.AddComponent<Crate>();
  Ref<Crate> ref(&crate);
  Ref<GameObject> objectRef(&object);
  EXPECT_FALSE(ref == none);
  ref.Reset();
  EXPECT_FALSE(ref);
  ref.Reset(&crate);
  EXPECT_TRUE(ref);

  // Destroying only the component leaves the object's reference valid.
  Destroy(&crate);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(objectRef);
  EXPECT_EQ(objectRef->GetComponent<Crate>(), nullptr);
}

}  // namespace
}  // namespace engine
