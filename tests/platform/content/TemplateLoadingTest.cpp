/*
 * Loads templates and the assets they refer to through a ResourceStore and checks the object tree,
 * the field values and the lifetime of what was loaded. A template's references resolve to objects
 * in its own tree or to assets shared through the store's cache, so many checks compare addresses,
 * not contents. Template objects are inspected in place and never instantiated here; an engine
 * tick merely shows that it leaves them alone.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "ContentTestSupport.h"
#include "platform/content/TemplateAsset.h"

namespace engine::probe {
namespace {

// A quaternion and its negation describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the tolerance of
// 1e-5 admits about half a degree. Both inputs must be normalized for this to hold.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

class TemplateLoadingTest : public ContentTest {};

TEST_F(TemplateLoadingTest, BuildsTheObjectTreeWithItsHeaders) {
  ResourceStore& store = UseFixtures();
  std::shared_ptr<TemplateAsset> walker = store.LoadTemplate("Prefabs/Probe/Walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->path(), "Prefabs/Probe/Walker");
  EXPECT_EQ(walker->name(), "Walker");
  GameObject& root = *walker->root();
  EXPECT_EQ(root.name(), "Walker");
  EXPECT_EQ(root.tag(), "Enemy");
  EXPECT_EQ(root.layer(), 8);  // "Ground", from Settings/Layers.json
  EXPECT_EQ(root.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(Near(root.transform().localRotation(), EulerToQuat({0, 90, 0})));
  ASSERT_EQ(root.children().size(), 2u);

  GameObject& body = *root.children()[0];
  EXPECT_EQ(body.name(), "Body");
  EXPECT_EQ(body.tag(), "Player");
  EXPECT_EQ(body.layer(), 0);  // defaults
  EXPECT_TRUE(body.activeSelf());
  EXPECT_EQ(body.transform().localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(body.transform().localScale(), glm::vec3(2));
  EXPECT_TRUE(Near(body.transform().localRotation(), glm::quat(1, 0, 0, 0)));
  // Find gives null for a path that leads nowhere, so it is tested before gameObject() is called;
  // a missing head then fails the assertion below instead of crashing.
  GameObject* head = root.transform().Find("Body/Head") ? &root.transform().Find("Body/Head")->gameObject() : nullptr;
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->layer(), 9);
  EXPECT_EQ(head->GetComponent<ProbeTag>()->id, 8);

  GameObject& sleeper = *root.children()[1];
  EXPECT_FALSE(sleeper.activeSelf());
  EXPECT_FALSE(sleeper.GetComponent<ProbeBody>()->enabled());
  EXPECT_EQ(root.GetComponent<ProbeBody>()->TypeName(), "ProbeBody");
}

TEST_F(TemplateLoadingTest, SetsFieldsOfEveryKindWithReferencesIntoTheTree) {
  ResourceStore& store = UseFixtures();
  // The returned shared_ptr ends with this statement. The store's cache keeps the template alive,
  // so these references hold as long as unused assets are not unloaded.
  GameObject& root = *store.LoadTemplate("Prefabs/Probe/Walker")->root();
  GameObject& body = root.transform().Find("Body")->gameObject();
  GameObject& head = root.transform().Find("Body/Head")->gameObject();
  const ProbeBody& p = *root.GetComponent<ProbeBody>();
  EXPECT_TRUE(p.armed);
  EXPECT_EQ(p.hits, 3);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.label, "walker");
  EXPECT_EQ(p.size, glm::vec2(4, 5));
  EXPECT_EQ(p.tint, glm::vec4(0.25f, 0.5f, 0.75f, 1));
  EXPECT_TRUE(Near(p.facing, EulerToQuat({0, 90, 0})));
  EXPECT_EQ(p.mode, Mode::Flee);
  // References lead from the root down to its descendants and, in points[2], back to the root
  // itself. A null entry in a list keeps its slot, which is why points has four elements.
  EXPECT_EQ(p.target.Get(), &head);
  EXPECT_EQ(p.anchor, &body.transform());
  EXPECT_EQ(p.partner.Get(), body.GetComponent<ProbeBody>());
  EXPECT_EQ(p.counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.flags, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(p.points.size(), 4u);
  EXPECT_EQ(p.points[0].Get(), &body);
  EXPECT_EQ(p.points[1].Get(), &head);
  EXPECT_EQ(p.points[2].Get(), &root);
  EXPECT_EQ(p.points[3].Get(), nullptr);
  ASSERT_EQ(p.route.size(), 2u);
  EXPECT_EQ(p.route[0].point, glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(p.route[0].wait, 0.5f);
  EXPECT_FLOAT_EQ(p.route[1].wait, 0.0f);  // left out: the constructor's value

  // Loading the same path again returns the cached object, so equal pointers prove that the field
  // shares it and holds no copy.
  EXPECT_EQ(p.icon, store.LoadSprite("Sprites/Dots/Red"));
  EXPECT_EQ(p.sound, store.LoadAudioClip("Audio/Beep"));
  ASSERT_NE(p.notes, nullptr);
  EXPECT_EQ(p.notes->text(), "first line\nsecond line\n");
  ASSERT_NE(p.settings, nullptr);
  EXPECT_FLOAT_EQ(p.settings->volume, 0.8f);
  // The clip is reached twice, directly and through the settings asset, and must still be one
  // object.
  EXPECT_EQ(p.settings->sound, p.sound);
  ASSERT_TRUE(p.spawn);
  EXPECT_EQ(p.spawn.asset(), store.LoadTemplate("Prefabs/Probe/Spark"));
  EXPECT_EQ(p.spawn.Get()->label, "spark");

  // Fields the file leaves out keep the constructor's values.
  const ProbeBody& sleeper = *root.transform().Find("Sleeper")->gameObject().GetComponent<ProbeBody>();
  EXPECT_EQ(sleeper.label, "sleeper");
  EXPECT_FLOAT_EQ(sleeper.speed, 1.5f);
  EXPECT_EQ(sleeper.partner.Get(), nullptr);
  EXPECT_EQ(sleeper.target.Get(), &body);
}

TEST_F(TemplateLoadingTest, TemplateObjectsStayOutOfScenesAndAreNeverWoken) {
  ResourceStore& store = UseFixtures();
  GameObject& root = *store.LoadTemplate("Prefabs/Probe/Walker")->root();
  EXPECT_TRUE(root.isTemplate());
  EXPECT_TRUE(root.transform().Find("Body/Head")->gameObject().isTemplate());
  std::vector<ProbeBody*> bodies;
  // Passing true includes inactive objects; without it Sleeper would be missed. The three are the
  // root, Body and Sleeper.
  root.GetComponentsInChildren(bodies, true);
  ASSERT_EQ(bodies.size(), 3u);
  engine_.Tick(0.02f);
  for (ProbeBody* body : bodies) {
    EXPECT_EQ(body->awakeCount, 0);
    EXPECT_EQ(body->enableCount, 0);
    EXPECT_EQ(body->startCount, 0);
  }
  // The search includes inactive objects too, so null means that template components are not among
  // the engine's objects at all, not merely that they are asleep.
  EXPECT_EQ(engine_.FindObjectOfType<ProbeBody>(true), nullptr);
  EXPECT_TRUE(HookLog().empty());
}

TEST_F(TemplateLoadingTest, CachesLoadsAndReturnsNullForMissingFiles) {
  ResourceStore& store = UseFixtures();
  auto first = store.LoadTemplate("Prefabs/Probe/Walker");
  EXPECT_EQ(store.LoadTemplate("Prefabs/Probe/Walker"), first);
  // The prefab handle points at the component on the cached template's root, so no second tree is
  // built.
  EXPECT_EQ(store.LoadPrefab<ProbeBody>("Prefabs/Probe/Walker").Get(), first->root()->GetComponent<ProbeBody>());
  EXPECT_FALSE(store.LoadPrefab<ProbeTag>("Prefabs/Probe/Spark"));  // no ProbeTag on its root
  EXPECT_EQ(store.LoadTemplate("Prefabs/Probe/Missing"), nullptr);
  EXPECT_EQ(store.LoadSprite("Sprites/Dots/Missing"), nullptr);
  EXPECT_EQ(store.LoadAudioClip("Audio/Missing"), nullptr);
  EXPECT_EQ(store.LoadText("Text/Missing"), nullptr);
  EXPECT_EQ(store.LoadDataAsset("ScriptableObjects/Probe/Missing"), nullptr);
}

TEST_F(TemplateLoadingTest, ATemplateMayReferToItself) {
  ResourceStore& store = UseFixtures();
  Prefab<ProbeBody> echo = store.LoadPrefab<ProbeBody>("Prefabs/Probe/Echo");
  ASSERT_TRUE(echo);
  // The file names its own path in spawn. The reference must come back to the template being
  // loaded, or loading would go on without end.
  EXPECT_EQ(echo.Get()->spawn.Get(), echo.Get());
}

TEST_F(TemplateLoadingTest, UnloadUnusedAssetsKeepsOnlyWhatIsHeldOutside) {
  ResourceStore& store = UseFixtures();
  auto walker = store.LoadTemplate("Prefabs/Probe/Walker");
  // The temporary shared_ptr is gone after this line, which leaves the store as the sole holder of
  // Blue. A weak_ptr watches it without keeping it loaded.
  std::weak_ptr<Sprite> blue = store.LoadSprite("Sprites/Dots/Blue");
  const std::size_t loaded = store.loadedCount();
  store.UnloadUnusedAssets();
  EXPECT_TRUE(blue.expired());
  EXPECT_EQ(store.loadedCount(), loaded - 1);
  // The walker holds its sprite, clip, text, settings and spark template.
  std::weak_ptr<Sprite> red = store.LoadSprite("Sprites/Dots/Red");
  std::weak_ptr<TemplateAsset> spark = store.LoadTemplate("Prefabs/Probe/Spark");
  EXPECT_FALSE(red.expired());
  walker.reset();
  // A single call has to clear the whole chain: the walker holds the settings, which in turn hold
  // the clip. Dropping just the assets that were unheld at the start of the call would leave the
  // count above zero.
  store.UnloadUnusedAssets();
  EXPECT_TRUE(red.expired());
  EXPECT_TRUE(spark.expired());
  EXPECT_EQ(store.loadedCount(), 0u);
}

}  // namespace
}  // namespace engine::probe
