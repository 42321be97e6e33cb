// What objects keep of their place in the tree: activeInHierarchy and the world
// values of transforms are kept between calls and must follow every change above.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine::coretest {
namespace {

// The answers worked out from scratch, walking up the tree.
bool WalkedActive(const GameObject& object) {
  // The walk starts at the object itself, so its own flag counts as much as those of its
  // ancestors, and the first one that is off settles the answer.
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (!o->activeSelf()) return false;
  }
  return true;
}

glm::mat4 WalkedMatrix(const Transform& t) {
  // Read from right to left: a point is scaled, then rotated, then moved. Another order would give
  // a different matrix as soon as a scale or rotation is set.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() ? WalkedMatrix(*t.parent()) * local : local;
}
// Normalises at each level below the root, while a root's rotation is returned as it is. The
// results are compared exactly, so even the place of this rounding step matters.
glm::quat WalkedRotation(const Transform& t) {
  return t.parent() ? glm::normalize(WalkedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
// Multiplies axis by axis and ignores rotations between the levels. Under a parent scaled by 2, a
// child with scale 1 gives 2.
glm::vec3 WalkedScale(const Transform& t) {
  return t.parent() ? WalkedScale(*t.parent()) * t.localScale() : t.localScale();
}
// The local position is a point in the parent's space, so the parent's whole matrix applies, and w
// = 1 lets its translation count. The object's own rotation and scale have no part in it.
glm::vec3 WalkedPosition(const Transform& t) {
  return t.parent() ? glm::vec3(WalkedMatrix(*t.parent()) * glm::vec4(t.localPosition(), 1.0f)) : t.localPosition();
}

// root -> mid -> leaf, and a second root `other` with a child `otherChild`.
class HierarchyStateTest : public CoreFixture {
 public:
  // Members are initialised in the order they are declared below, not in the order listed here.
  // Each parent must be declared before its child, and `refs` after all five objects, or
  // references would be used before they are bound.
  HierarchyStateTest()
      : root(Object("root")),
        mid(Child("mid", root)),
        leaf(Child("leaf", mid)),
        other(Object("other")),
        otherChild(Child("otherChild", other)) {}

  // Removes the object within the step itself, without waiting for a frame to end as Destroy does.
  void DestroyNow(GameObject& object) { engine.DestroyImmediate(object); }

  // The five objects, null once destroyed.
  std::vector<GameObject*> All() {
    // A destroyed object leaves a null in its place instead of being dropped, so index i means the
    // same object here and in ActivationCase::expected.
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& ref : refs) out.push_back(ref.Get());
    return out;
  }

  void ExpectActiveMatchesTheTree(const std::string& step) {
    for (GameObject* o : All()) {
      if (o) {
        EXPECT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << step << ": " << o->name();
      }
    }
  }
  // Exact: the kept values come from the same arithmetic as the walk.
  void ExpectWorldMatchesTheTree(const std::string& step) {
    for (GameObject* o : All()) {
      if (!o) continue;
      const Transform& t = o->transform();
      EXPECT_EQ(t.localToWorldMatrix(), WalkedMatrix(t)) << step << ": " << o->name();
      EXPECT_EQ(t.position(), WalkedPosition(t)) << step << ": " << o->name();
      EXPECT_EQ(t.rotation(), WalkedRotation(t)) << step << ": " << o->name();
      EXPECT_EQ(t.lossyScale(), WalkedScale(t)) << step << ": " << o->name();
    }
  }

  // These references are not cleared when an object is destroyed. Code that runs after a
  // destruction should go through All(), which reads the Refs.
  GameObject& root;
  GameObject& mid;
  GameObject& leaf;
  GameObject& other;
  GameObject& otherChild;
  std::vector<Ref<GameObject>> refs{&root, &mid, &leaf, &other, &otherChild};
};

struct ActivationCase {
  std::string name;
  // Runs on a freshly built tree, since googletest makes a new fixture for each case; no case sees
  // the changes of another.
  std::function<void(HierarchyStateTest&)> act;
  std::vector<bool> expected;  // root, mid, leaf, other, otherChild (ignored once destroyed)
};

class ActiveInHierarchyTest : public HierarchyStateTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActiveInHierarchyTest, FollowsActivationAndReparenting) {
  // The result is checked twice: against the table written by hand, then against the walk. The
  // walk relies on activeSelf and parent, so if those were wrong it could agree with a wrong
  // answer, which the table would reveal.
  GetParam().act(*this);
  const std::vector<GameObject*> objects = All();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]) {
      EXPECT_EQ(objects[i]->activeInHierarchy(), GetParam().expected[i]) << objects[i]->name();
    }
  }
  ExpectActiveMatchesTheTree(GetParam().name);
}

// The lambda at the end turns each case's name into part of the test name, so names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Changes, ActiveInHierarchyTest,
    ::testing::Values(
        ActivationCase{"RootOff", [](HierarchyStateTest& t) { t.root.SetActive(false); },
                       {false, false, false, true, true}},
        ActivationCase{"RootOffAndOn",
                       [](HierarchyStateTest& t) {
                         t.root.SetActive(false);
                         t.root.SetActive(true);
                       },
                       {true, true, true, true, true}},
        ActivationCase{"MidOffThenRootCycled",
                       [](HierarchyStateTest& t) {
                         t.mid.SetActive(false);
                         t.root.SetActive(false);
                         // Bringing root back must not switch on everything below it: mid's own
                         // flag is still off, which also keeps leaf inactive.
                         t.root.SetActive(true);
                       },
                       {true, false, false, true, true}},
        ActivationCase{"MovedUnderAnInactiveObject",
                       [](HierarchyStateTest& t) {
                         t.other.SetActive(false);
                         // otherChild is inactive only because of its parent. mid and leaf must
                         // turn inactive through the move alone, with their own flags still on.
                         t.mid.transform().SetParent(&t.otherChild.transform());
                       },
                       {true, false, false, false, false}},
        ActivationCase{"MovedBackOutOfAnInactiveObject",
                       [](HierarchyStateTest& t) {
                         t.other.SetActive(false);
                         t.mid.transform().SetParent(&t.other.transform());
                         // The false asks for the local values to be kept instead of the place in
                         // the world. Activity has to follow the new parent either way.
                         t.mid.transform().SetParent(&t.root.transform(), false);
                       },
                       {true, true, true, false, false}},
        ActivationCase{"LeafToTheSceneRootFromUnderAnInactiveParent",
                       [](HierarchyStateTest& t) {
                         t.mid.SetActive(false);
                         // mid stays off but is no longer above leaf, whose own flag was on all
                         // along, so leaf becomes active as a root.
                         t.leaf.transform().SetParent(nullptr);
                       },
                       {true, false, true, true, true}},
        ActivationCase{"InactiveLeafStaysOffWhenItsParentReturns",
                       [](HierarchyStateTest& t) {
                         t.leaf.SetActive(false);
                         t.mid.SetActive(false);
                         t.mid.SetActive(true);
                       },
                       {true, true, false, true, true}},
        ActivationCase{"ParentDestroyedAfterTheChildLeft",
                       [](HierarchyStateTest& t) {
                         t.mid.SetActive(false);
                         // leaf has to leave before mid is destroyed, or it would go down with it.
                         // The table's entry for mid is then skipped, because its Ref gives null.
                         t.leaf.transform().SetParent(&t.other.transform());
                         t.DestroyNow(t.mid);
                       },
                       {true, false, true, true, true}}),
    [](const auto& info) { return info.param.name; });

TEST_F(HierarchyStateTest, HooksSeeTheNewStateAndATemplateAttachedUnderAnInactiveParentWaits) {
  Recorder& below = Record(leaf, "leaf");
  // Starts as true so that the check fails both when the hook sees the old state and when it is
  // not called at all.
  bool seenInOnDisable = true;
  below.On("OnDisable", [&] { seenInOnDisable = leaf.activeInHierarchy(); });
  root.SetActive(false);
  EXPECT_FALSE(seenInOnDisable);
  below.On("OnDisable", {});  // the action's captures end with the test

  auto tree = std::make_unique<GameObject>("tree", nullptr);
  GameObject& treeChild = GameObject::Create("treeChild", tree->transform());
  Recorder& late = treeChild.AddComponent<Recorder>(log, "late");
  GameObject& attached = GameObject::Attach(std::move(tree), mid.transform());
  // Waking under an inactive ancestor must not run any hooks yet. The template's Awake is held
  // back until root is switched on.
  attached.Wake();
  EXPECT_FALSE(attached.activeInHierarchy());
  EXPECT_FALSE(treeChild.activeInHierarchy());
  EXPECT_FALSE(late.isActiveAndEnabled());
  // Drops what leaf logged so far, so the last check sees only what root's return causes. leaf has
  // already woken and gets just OnEnable, while the late recorder gets its first Awake too.
  Take();
  root.SetActive(true);
  EXPECT_TRUE(treeChild.activeInHierarchy());
  EXPECT_EQ(Take(), (HookLog{"leaf:OnEnable", "late:Awake", "late:OnEnable"}));
}

TEST_F(HierarchyStateTest, DestroyedSubtreesLeaveTheRestConsistent) {
  // Watches leaf although mid is the one destroyed, to show that the whole subtree goes with it.
  Ref<GameObject> gone(&leaf);
  engine.Destroy(mid);
  Frame();
  EXPECT_FALSE(gone);
  // Activation has to pass over root's children again after one was removed, so a leftover child
  // entry would be met here.
  root.SetActive(false);
  EXPECT_FALSE(root.activeInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_EQ(root.transform().childCount(), 0u);
}

TEST_F(HierarchyStateTest, WorldValuesFollowEveryChangeAboveThem) {
  struct Step {
    std::string name;
    std::function<void()> act;
  };
  // The steps build on each other: each starts from the tree the one before left behind, so their
  // order is part of the test.
  const std::vector<Step> steps = {
      {"root moved", [&] { root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f}); }},
      {"root turned", [&] { root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); }},
      {"root scaled", [&] { root.transform().SetLocalScale({2.0f, 2.0f, 2.0f}); }},
      {"mid placed in the world", [&] { mid.transform().SetPosition({-4.0f, 0.5f, 7.0f}); }},
      {"mid turned in the world", [&] { mid.transform().SetRotation(EulerToQuat({10.0f, 20.0f, 30.0f})); }},
      {"leaf local", [&] { leaf.transform().SetLocalPosition({0.0f, 1.0f, 0.0f}); }},
      {"leaf looks", [&] { leaf.transform().LookAt({5.0f, 0.0f, 5.0f}); }},
      {"root moved again", [&] { root.transform().SetPositionAndRotation({9.0f, 0.0f, -2.0f}, EulerToQuat({0, 45, 0})); }},
      {"mid under other, staying", [&] { mid.transform().SetParent(&other.transform()); }},
      {"other moved", [&] { other.transform().SetLocalPosition({0.0f, -3.0f, 1.0f}); }},
      {"mid back, not staying", [&] { mid.transform().SetParent(&root.transform(), false); }},
      {"leaf to the scene root", [&] { leaf.transform().SetParent(nullptr); }},
      {"leaf under otherChild", [&] { leaf.transform().SetParent(&otherChild.transform()); }},
      {"other scaled", [&] { other.transform().SetLocalScale({0.5f, 1.0f, 3.0f}); }},
      {"otherChild turned", [&] { otherChild.transform().SetLocalRotation(EulerToQuat({0.0f, 0.0f, 60.0f})); }},
  };
  ExpectWorldMatchesTheTree("start");
  for (const Step& step : steps) {
    step.act();
    // Besides checking, this reads each world value and so leaves it freshly worked out. The next
    // step then has to make it out of date again, for the objects below the changed one too.
    ExpectWorldMatchesTheTree(step.name);
  }
}

TEST_F(HierarchyStateTest, ATemplateReadBeforeAttachingTakesItsNewParentsPlace) {
  root.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  auto tree = std::make_unique<GameObject>("tree", nullptr);
  GameObject& treeChild = GameObject::Create("treeChild", tree->transform());
  tree->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  treeChild.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  // Read while still a template, then attached.
  EXPECT_EQ(treeChild.transform().position(), glm::vec3(1.0f, 0.0f, 1.0f));
  // Reading the scale here matters for the end of the test: a value of 1 kept from this moment
  // would be wrong once the tree hangs under root.
  EXPECT_EQ(tree->transform().lossyScale(), glm::vec3(1.0f));
  // Ownership moves but the objects stay where they are in memory, so the treeChild reference is
  // still good afterwards.
  GameObject& attached = GameObject::Attach(std::move(tree), root.transform());
  for (const Transform* t : {&attached.transform(), &treeChild.transform()}) {
    EXPECT_EQ(t->localToWorldMatrix(), WalkedMatrix(*t)) << t->gameObject().name();
    EXPECT_EQ(t->rotation(), WalkedRotation(*t)) << t->gameObject().name();
    // Root's scale of 2 times the template's own 1 gives 2 on both levels; a stale value would
    // still be 1.
    EXPECT_EQ(t->lossyScale(), glm::vec3(2.0f)) << t->gameObject().name();
    EXPECT_EQ(t->position(), WalkedPosition(*t)) << t->gameObject().name();
  }
}

}  // namespace
}  // namespace engine::coretest
