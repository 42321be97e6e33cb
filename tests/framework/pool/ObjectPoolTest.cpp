/*
 * Checks how an ObjectPool creates, hands out, takes back and refills copies of a template.
 * GetObject activates a waiting copy, oldest first, or creates one when none waits; Release on the
 * copy deactivates it and queues it in the pool it came from. PoolProbe is the copied component:
 * its counter and its tuning value show how often a copy was activated and that it carries the
 * template's data. Copies are counted in the active scene, apart from the pool's own count of
 * those waiting, so the two numbers together reveal copies in use or forgotten.
 */
#include "framework/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include "../FrameworkTestKit.h"
#include "framework/access/FrameworkError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Scene.h"

namespace korva::fwtest {

// A poolable component that counts its activations.
class PoolProbe : public PooledObject {
 public:
  int enables = 0;
  int tuning = 0;
  void Visit(engine::FieldVisitor& visitor) override { visitor.Field("tuning", tuning); }
  void OnEnable() override { ++enables; }
};
ENGINE_REGISTER_COMPONENT(PoolProbe);

namespace {

class ObjectPoolTest : public FrameworkTest {
 protected:
  ObjectPoolTest()
      : prefab(MakeTemplate("Probe", [](engine::GameObject& root) {
          root.AddComponent<PoolProbe>().tuning = 7;
          root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
          root.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        })) {}

  std::size_t CopiesInScene() {
    std::vector<PoolProbe*> found;
    // true takes in inactive objects, so waiting copies count too. The template itself does not:
    // the first test finds 0 before a copy is made.
    engine.scenes().GetActiveScene()->FindComponents(found, true);
    return found.size();
  }

  // Declared before prefab, so the scene exists when the template is built and the copies have a
  // scene to land in.
  engine::Scene& scene = engine.scenes().CreateScene("Level");
  engine::Prefab<PoolProbe> prefab;
};

TEST_F(ObjectPoolTest, APoolWithoutAStartCountCreatesItsFirstCopyOnDemand) {
  ObjectPool pool(prefab);
  EXPECT_EQ(pool.WaitingCount(), 0u);
  EXPECT_EQ(CopiesInScene(), 0u);

  auto* copy = pool.GetObject<PoolProbe>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, prefab.Get());
  EXPECT_TRUE(copy->gameObject().activeInHierarchy());
  EXPECT_EQ(copy->Pool(), &pool);
  EXPECT_EQ(copy->tuning, 7);
  EXPECT_EQ(copy->gameObject().scene(), &scene);
  EXPECT_EQ(CopiesInScene(), 1u);
  EXPECT_EQ(pool.WaitingCount(), 0u);
}

TEST_F(ObjectPoolTest, ReturnedCopiesComeBackFirstInFirstOut) {
  ObjectPool pool(prefab);
  PooledObject* a = pool.GetObject();
  PooledObject* b = pool.GetObject();
  a->Release();
  b->Release();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  // The copy released first leaves first; the scene count of 2 below shows that no further copy
  // was made.
  EXPECT_EQ(pool.GetObject(), a);
  EXPECT_EQ(pool.GetObject(), b);
  EXPECT_EQ(CopiesInScene(), 2u);
  // Woken on creation, then activated again by each hand-out.
  EXPECT_EQ(dynamic_cast<PoolProbe*>(a)->enables, 3);
}

TEST_F(ObjectPoolTest, AStartCountPreparesInactiveCopiesUnderTheParent) {
  engine::GameObject& parent = engine::GameObject::Create("Effects");
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  // Moved and turned so that world and local placement differ: the template's (1, 2, 3) taken as
  // local under this parent would lie near (9.29, 2.12, 3) in the world.
  parent.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
  ObjectPool pool(prefab, 3, &parent.transform());

  ASSERT_EQ(parent.children().size(), 3u);
  EXPECT_EQ(pool.WaitingCount(), 3u);
  for (const auto& child : parent.children()) {
    auto* copy = child->GetComponent<PoolProbe>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(copy->Pool(), &pool);
    // Created active (woken once), then put away.
    EXPECT_EQ(copy->enables, 1);
    // The template's world placement, not the parent's.
    const glm::vec3 position = child->transform().position();
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
    EXPECT_NEAR(glm::abs(glm::dot(child->transform().rotation(), prefab.Get()->transform().rotation())), 1.0f, 1e-4f);
  }

  PooledObject* inUse[3] = {pool.GetObject(), pool.GetObject(), pool.GetObject()};
  EXPECT_EQ(inUse[0]->gameObject().parent(), &parent);
  // The three prepared copies stay children of the parent while in use, so the count holds at 3
  // until the fourth request creates one there.
  EXPECT_EQ(parent.children().size(), 3u);
  PooledObject* fourth = pool.GetObject();
  EXPECT_EQ(parent.children().size(), 4u);
  for (PooledObject* copy : inUse) EXPECT_NE(fourth, copy);
}

TEST_F(ObjectPoolTest, ResetPoolForgetsTheWaitingCopiesButNotTheOnesInUse) {
  ObjectPool pool(prefab, 1);
  PooledObject* waiting = pool.GetObject();
  PooledObject* inUse = pool.GetObject();
  waiting->Release();
  pool.ResetPool();
  EXPECT_EQ(pool.WaitingCount(), 0u);
  EXPECT_FALSE(waiting->gameObject().activeSelf());  // left as it was

  PooledObject* fresh = pool.GetObject();
  EXPECT_NE(fresh, waiting);
  EXPECT_NE(fresh, inUse);
  inUse->Release();  // still refers to this pool: lands in the new queue
  EXPECT_EQ(pool.GetObject(), inUse);
  // These are waiting, inUse and fresh: forgetting a copy does not destroy it.
  EXPECT_EQ(CopiesInScene(), 3u);
}

TEST_F(ObjectPoolTest, WaitingCopiesDestroyedElsewhereAreNeverHandedOut) {
  ObjectPool pool(prefab);
  PooledObject* first = pool.GetObject();
  PooledObject* second = pool.GetObject();
  first->Release();
  second->Release();
  engine.Destroy(first->gameObject());  // as a scene unload would
  // The tick lets the destruction take effect before the pool is asked again.
  engine.Tick(0.02f);
  EXPECT_EQ(pool.GetObject(), second);
  // The destroyed entry is dropped on the way to the second copy instead of staying in the count.
  EXPECT_EQ(pool.WaitingCount(), 0u);
}

TEST_F(ObjectPoolTest, FillsToTheStartCountAtLoadAndToTheMatchCountForAMatch) {
  PoolProbe* original = prefab.Get();
  original->StartCount = 2;
  original->MatchCount = 5;
  ObjectPool pool(prefab);
  pool.Fill();
  EXPECT_EQ(pool.WaitingCount(), 2u);
  // Two already wait, so three more are created to reach 5.
  pool.FillForMatch();
  EXPECT_EQ(pool.WaitingCount(), 5u);
  EXPECT_EQ(CopiesInScene(), 5u);
  // Copies in use do not count: as many wait again, and filling twice adds nothing.
  PooledObject* inUse = pool.GetObject();
  // One of the five is in use and four wait, so the first call creates one and the second none.
  pool.FillForMatch();
  pool.FillForMatch();
  EXPECT_EQ(pool.WaitingCount(), 5u);
  EXPECT_EQ(CopiesInScene(), 6u);
  inUse->Release();
  EXPECT_EQ(pool.WaitingCount(), 6u);
  // A match count below the start count asks for no fewer than the start count.
  original->MatchCount = 1;
  ObjectPool small(prefab);
  // The larger of the start count 2 and the match count 1 applies.
  small.FillForMatch();
  EXPECT_EQ(small.WaitingCount(), 2u);
}

TEST_F(ObjectPoolTest, ReleasingAnObjectWithoutAPoolFails) {
  auto& placed = engine::GameObject::Create("Placed").AddComponent<PoolProbe>();
  EXPECT_EQ(placed.Pool(), nullptr);
  EXPECT_THROW(placed.Release(), FrameworkError);
  EXPECT_THROW(ObjectPool(static_cast<PooledObject*>(nullptr)), FrameworkError);
}

}  // namespace
}  // namespace korva::fwtest
