/*
 * Checks how Instantiate copies a tree of game objects: references inside the tree are redirected
 * to the copy's own objects, references that leave it are kept, and assets are shared. The tests
 * take templates from the fixture content or build live objects in the engine's scenes. They
 * compare copy and source mostly through ProbeBody, whose hooks count their calls and record what
 * they saw, while HookLog gives the order of those calls across objects.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"

namespace engine::probe {
namespace {

// The path starts below root and leaves out root's own name, as in "Body/Head". It must name an
// existing object, because the result of Find is dereferenced directly.
GameObject& At(GameObject& root, const char* path) { return root.transform().Find(path)->gameObject(); }

// Compares by distance, so rounding in world-space arithmetic does not fail a test. Values that
// must be copied exactly are compared with EXPECT_EQ instead.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

class InstantiateTest : public ContentTest {
 protected:
  // Runs before each test body, because Template reads from whichever store is current.
  InstantiateTest() { UseFixtures(); }
  GameObject& Template(const char* path) { return *ResourceStore::Current().LoadTemplate(path)->root(); }
};

TEST_F(InstantiateTest, ACopyOfATemplatePointsAtItsOwnObjects) {
  GameObject& original = Template("Prefabs/Probe/Walker");
  GameObject& copy = Instantiate(original);
  ASSERT_NE(&copy, &original);
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_EQ(copy.scene(), engine_.scenes().GetActiveScene());
  GameObject& body = At(copy, "Body");
  GameObject& head = At(copy, "Body/Head");
  const ProbeBody& p = *copy.GetComponent<ProbeBody>();
  EXPECT_EQ(p.target.Get(), &head);
  EXPECT_EQ(p.anchor, &body.transform());
  EXPECT_EQ(p.partner.Get(), body.GetComponent<ProbeBody>());
  ASSERT_EQ(p.points.size(), 4u);
  EXPECT_EQ(p.points[0].Get(), &body);
  EXPECT_EQ(p.points[1].Get(), &head);
  EXPECT_EQ(p.points[2].Get(), &copy);
  // An empty reference keeps its place in the list, which is why the size above is still four.
  EXPECT_EQ(p.points[3].Get(), nullptr);
  // This reference goes upwards, from a child to the root, so redirecting has to cover the root as
  // well as its descendants.
  EXPECT_EQ(body.GetComponent<ProbeBody>()->target.Get(), &copy);

  // Values and assets come across; assets are shared with the template.
  const ProbeBody& t = *original.GetComponent<ProbeBody>();
  EXPECT_EQ(p.label, "walker");
  EXPECT_EQ(p.counts, t.counts);
  EXPECT_EQ(p.flags, t.flags);
  EXPECT_EQ(p.route[0].point, t.route[0].point);
  EXPECT_EQ(p.size, t.size);
  // Shared pointers compare by address, so this passes only if both sides hold the same asset; an
  // equal duplicate would fail.
  EXPECT_EQ(p.icon, t.icon);
  EXPECT_EQ(p.settings, t.settings);
  EXPECT_EQ(p.spawn.asset(), t.spawn.asset());
  // Exactly: a turn is copied as it is, not through Euler angles and back.
  EXPECT_EQ(p.facing, t.facing);
  EXPECT_EQ(p.tint, t.tint);
  EXPECT_EQ(p.speed, t.speed);
  EXPECT_EQ(copy.tag(), "Enemy");
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_EQ(head.layer(), 9);
  EXPECT_EQ(At(copy, "Body/Head").GetComponent<ProbeTag>()->id, 8);
  EXPECT_EQ(copy.GetComponent<ProbeBody>()->TypeName(), "ProbeBody");
  // The template is untouched.
  EXPECT_EQ(t.target.Get(), &At(original, "Body/Head"));
  // Neither loading the template nor copying it wakes the template's own behaviour.
  EXPECT_EQ(t.awakeCount, 0);
}

TEST_F(InstantiateTest, AwakeSeesReferencesAndRunsBeforeTheCallReturns) {
  GameObject& copy = Instantiate(Template("Prefabs/Probe/Walker"));
  const ProbeBody& p = *copy.GetComponent<ProbeBody>();
  EXPECT_EQ(p.awakeCount, 1);
  EXPECT_EQ(p.enableCount, 1);
  // Awake itself stored this pointer, so the check shows that references were already redirected
  // when the hook ran. Redirecting them after Awake would leave another value here.
  EXPECT_EQ(p.targetAtAwake, &At(copy, "Body/Head"));
  EXPECT_EQ(p.partnerAtAwake, At(copy, "Body").GetComponent<ProbeBody>());
  // Tree order; the inactive child is not woken; Start waits for the frame.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Awake:Walker", "OnEnable:Walker", "Awake:Body", "OnEnable:Body"}));
  const ProbeBody& sleeper = *At(copy, "Sleeper").GetComponent<ProbeBody>();
  EXPECT_EQ(sleeper.awakeCount, 0);
  engine_.Tick(0.02f);
  EXPECT_EQ(p.startCount, 1);
  // The sleeper's behaviour was disabled in the template and stays so in the copy.
  At(copy, "Sleeper").SetActive(true);
  // Activating the object wakes a disabled behaviour too; being disabled holds back only OnEnable.
  EXPECT_EQ(sleeper.awakeCount, 1);
  EXPECT_EQ(sleeper.enableCount, 0);
  EXPECT_FALSE(sleeper.enabled());
}

TEST_F(InstantiateTest, AnInactiveTemplateGivesAnInactiveCopyThatIsNotWoken) {
  GameObject& copy = Instantiate(Template("Prefabs/Probe/Dormant"));
  EXPECT_FALSE(copy.activeSelf());
  ProbeBody& root = *copy.GetComponent<ProbeBody>();
  ProbeBody& child = *At(copy, "Child").GetComponent<ProbeBody>();
  EXPECT_EQ(root.awakeCount, 0);
  EXPECT_EQ(child.awakeCount, 0);
  EXPECT_TRUE(HookLog().empty());
  copy.SetActive(true);
  EXPECT_EQ(root.awakeCount, 1);
  // Awake ran long after the copy was made, and still saw the copy's own child rather than the
  // template's.
  EXPECT_EQ(root.targetAtAwake, &At(copy, "Child"));
  EXPECT_EQ(child.awakeCount, 1);
}

// The original holds both kinds of reference: target and points[1] leave the copied tree, while
// partner, anchor and points[0] stay inside it. The child also refers outwards, so the rule is
// checked below the root as well.
TEST_F(InstantiateTest, ACopyOfALiveObjectKeepsReferencesThatLeaveItsTree) {
  GameObject& outside = GameObject::Create("Outside");
  auto& outsideBody = outside.AddComponent<ProbeBody>();
  GameObject& original = GameObject::Create("Original");
  GameObject& child = GameObject::Create("Child", original.transform());
  auto& childBody = child.AddComponent<ProbeBody>();
  auto& body = original.AddComponent<ProbeBody>();
  body.target.Reset(&outside);        // outside the copied tree
  body.partner.Reset(&childBody);     // inside
  body.anchor = &child.transform();   // inside
  body.points = {Ref<GameObject>(&original), Ref<GameObject>(&outside)};
  childBody.partner.Reset(&outsideBody);
  body.label = "live";
  body.SetEnabled(false);
  original.transform().SetPosition({3, 0, 0});

  GameObject& copy = Instantiate(original);
  const ProbeBody& c = *copy.GetComponent<ProbeBody>();
  GameObject& copiedChild = At(copy, "Child");
  EXPECT_EQ(c.target.Get(), &outside);
  EXPECT_EQ(c.partner.Get(), copiedChild.GetComponent<ProbeBody>());
  EXPECT_EQ(c.anchor, &copiedChild.transform());
  EXPECT_EQ(c.points[0].Get(), &copy);
  EXPECT_EQ(c.points[1].Get(), &outside);
  EXPECT_EQ(copiedChild.GetComponent<ProbeBody>()->partner.Get(), &outsideBody);
  EXPECT_EQ(c.label, "live");
  EXPECT_FALSE(c.enabled());
  EXPECT_EQ(c.awakeCount, 1);  // a disabled behaviour wakes but is not enabled
  // The hook counters are not among the fields that ProbeBody::Visit passes on, so they count the
  // copy's own calls and not the original's.
  EXPECT_EQ(c.enableCount, 0);
  EXPECT_TRUE(Near(copy.transform().position(), {3, 0, 0}));
  // The original is not disturbed.
  EXPECT_EQ(body.partner.Get(), &childBody);
  // Still one child: the copied child went under the copy, not under the original.
  EXPECT_EQ(original.transform().childCount(), 1u);
}

TEST_F(InstantiateTest, PlacesTheCopyAtAPositionOrUnderAParentInItsScene) {
  GameObject& walker = Template("Prefabs/Probe/Walker");
  GameObject& placed = Instantiate(walker, glm::vec3(10, 0, -2), EulerToQuat({0, 45, 0}));
  EXPECT_TRUE(Near(placed.transform().position(), {10, 0, -2}));
  EXPECT_TRUE(Near(placed.transform().eulerAngles(), {0, 45, 0}));
  GameObject& atOriginal = Instantiate(walker);
  // Without a given placement the copy keeps the position of the template's root, (1, 2, 3).
  EXPECT_TRUE(Near(atOriginal.transform().position(), {1, 2, 3}));

  Scene& other = engine_.scenes().CreateScene("Other");
  // The holder's scene must not be the active one, or the scene checks below would also pass for a
  // copy that ignored its parent's scene.
  ASSERT_NE(engine_.scenes().GetActiveScene(), &other);
  GameObject& holder = GameObject::Create("Holder", &other);
  holder.transform().SetPosition({0, 10, 0});
  GameObject& child = Instantiate(walker, &holder.transform());
  EXPECT_EQ(child.parent(), &holder);
  EXPECT_EQ(child.scene(), &other);
  EXPECT_EQ(At(child, "Body/Head").scene(), &other);
  // Under the holder at (0, 10, 0) these local values put the copy at (1, 12, 3) in the world.
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(1, 2, 3));  // local values kept under a parent
  // A position given together with a parent is in world space: height 4 under a holder at height
  // 10 means a local height of -6. The quaternion takes w first, so this one is no rotation.
  GameObject& childAt = Instantiate(walker, glm::vec3(0, 4, 0), glm::quat(1, 0, 0, 0), &holder.transform());
  EXPECT_TRUE(Near(childAt.transform().position(), {0, 4, 0}));
  EXPECT_EQ(childAt.parent(), &holder);
}

TEST_F(InstantiateTest, ReturnsTheCopysMatchingComponent) {
  GameObject& walker = Template("Prefabs/Probe/Walker");
  // The whole object that carries the component is copied, and the result is the matching
  // component on the copy. That is why its ProbeBody neighbour is awake below.
  ProbeTag& tag = Instantiate(*walker.GetComponent<ProbeTag>());
  EXPECT_NE(&tag, walker.GetComponent<ProbeTag>());
  EXPECT_EQ(tag.id, 7);
  EXPECT_EQ(tag.gameObject().name(), "Walker");
  EXPECT_EQ(tag.gameObject().GetComponent<ProbeBody>()->awakeCount, 1);

  // A component of a child copies that child's object only.
  ProbeTag& head = Instantiate(*At(walker, "Body/Head").GetComponent<ProbeTag>(), glm::vec3(0, 7, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(head.id, 8);
  // The copied child becomes a root of its own and is not attached to the template's Body.
  EXPECT_EQ(head.gameObject().parent(), nullptr);
  EXPECT_TRUE(Near(head.transform().position(), {0, 7, 0}));

  Prefab<ProbeBody> spark = ResourceStore::Current().LoadPrefab<ProbeBody>("Prefabs/Probe/Spark");
  ProbeBody* copy = Instantiate(spark);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, spark.Get());
  EXPECT_EQ(copy->label, "spark");
  EXPECT_EQ(copy->awakeCount, 1);
  // An empty prefab gives null and does not throw, so callers of this overload have to check the
  // result.
  EXPECT_EQ(Instantiate(Prefab<ProbeBody>()), nullptr);
}

TEST_F(InstantiateTest, CopyingAComponentOfAnUnregisteredTypeFails) {
  struct Unlisted : Component {};
  GameObject& original = GameObject::Create("Original");
  original.AddComponent<Unlisted>();
  // Counted after the original was created, so an equal count after the throw means that no
  // half-made copy stayed among the scene's roots.
  const std::size_t roots = engine_.scenes().GetActiveScene()->rootCount();
  EXPECT_THROW(Instantiate(original), ContentError);
  EXPECT_EQ(engine_.scenes().GetActiveScene()->rootCount(), roots);
}

}  // namespace
}  // namespace engine::probe
