/*
 * Builds scenes from content files and checks the resulting object graph, its wake order and what
 * survives a change of scene. The fixture installs the fixture scenes into the engine before a
 * test body runs; Load then requests one and ticks the engine once, which is when the scene is
 * built and its objects are woken. The last test installs a root of its own to see how an error in
 * a scene file comes out.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentError.h"

namespace engine::probe {
namespace {

class SceneBuildTest : public ContentTest {
 protected:
  SceneBuildTest() { UseFixtures().InstallScenes(engine_.scenes()); }

  // One Tick must finish the operation, so callers get a scene whose active objects have already
  // had Awake. The reference is good only while the scene stays loaded: a later Single load
  // removes it.
  Scene& Load(const char* name, LoadSceneMode mode = LoadSceneMode::Single) {
    auto operation = engine_.scenes().LoadSceneAsync(name, mode);
    EXPECT_NE(operation, nullptr);
    engine_.Tick(0.02f);
    EXPECT_TRUE(operation->isDone());
    return *engine_.scenes().GetSceneByName(name);
  }
};

TEST_F(SceneBuildTest, TheBuildListComesFromContent) {
  EXPECT_EQ(engine_.scenes().buildScenes(), (std::vector<std::string>{"Boot", "Arena"}));
}

TEST_F(SceneBuildTest, BuildsTheSceneWithInstancesAndReferencesAcrossRoots) {
  Scene& arena = Load("Arena");
  ASSERT_EQ(arena.rootCount(), 4u);
  GameObject* ground = arena.Find("Ground");
  GameObject* walker = arena.Find("Walker A");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(ground->layer(), 8);

  // The instance: the template's tree, with the scene's name and position.
  EXPECT_EQ(walker->transform().localPosition(), glm::vec3(5, 0, 0));
  EXPECT_EQ(walker->tag(), "Enemy");
  const ProbeBody& w = *walker->GetComponent<ProbeBody>();
  EXPECT_EQ(w.target.Get(), arena.Find("Walker A/Body/Head"));
  EXPECT_FALSE(walker->isTemplate());
  EXPECT_EQ(w.awakeCount, 1);

  const ProbeBody& g = *ground->GetComponent<ProbeBody>();
  EXPECT_EQ(g.target.Get(), arena.Find("Walker A/Body/Head"));
  EXPECT_EQ(g.partner.Get(), &w);
  EXPECT_EQ(g.anchor, &arena.Find("Lamp")->transform());
  // Every object was in place before the first Awake.
  EXPECT_EQ(g.targetAtAwake, arena.Find("Walker A/Body/Head"));
  EXPECT_EQ(g.partnerAtAwake, &w);
  EXPECT_EQ(g.bodiesAtAwake, 9u);  // both walkers (three each), ground, lamp and bulb
  EXPECT_EQ(HookLog().front(), "Awake:Ground");

  // An instance left unnamed keeps the template's name; inactive objects are not woken.
  const GameObject& second = *arena.rootObjects()[2];
  EXPECT_EQ(second.name(), "Walker");
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(second.GetComponent<ProbeBody>()->awakeCount, 0);
  GameObject* lamp = arena.Find("Lamp");
  EXPECT_EQ(lamp->GetComponent<ProbeBody>()->awakeCount, 0);
  GameObject* bulb = arena.Find("Lamp/Bulb");
  ASSERT_NE(bulb, nullptr);  // a template instance below a scene object
  EXPECT_EQ(bulb->GetComponent<ProbeBody>()->label, "spark");
  EXPECT_EQ(bulb->scene(), &arena);
  // Activating the parent wakes the bulb within this call; the count is checked before the next
  // Tick.
  lamp->SetActive(true);
  EXPECT_EQ(bulb->GetComponent<ProbeBody>()->awakeCount, 1);
  engine_.Tick(0.02f);
  EXPECT_EQ(g.startCount, 1);
  // Of the nine bodies, three belong to the inactive second walker and one to the first walker's
  // inactive Sleeper, which leaves five.
  EXPECT_EQ(engine_.FindObjectsOfType<ProbeBody>().size(), 5u);  // ground, walker and body, lamp, bulb
}

TEST_F(SceneBuildTest, SingleModeReplacesScenesAndKeptAliveObjectsSurvive) {
  Scene& boot = Load("Boot");
  GameObject* keeper = boot.Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  DontDestroyOnLoad(*keeper);
  // Refs are needed here because the next load destroys objects: a Ref then tests false, where a
  // plain pointer would dangle.
  Ref<GameObject> keeperRef(keeper);
  Ref<GameObject> splash(boot.Find("Splash"));
  ASSERT_TRUE(splash);

  Scene& arena = Load("Arena");
  // The scene that holds kept-alive objects is not counted, so Arena alone makes one.
  EXPECT_EQ(engine_.scenes().sceneCount(), 1);
  EXPECT_EQ(engine_.scenes().GetActiveScene(), &arena);
  EXPECT_EQ(engine_.scenes().GetSceneByName("Boot"), nullptr);
  EXPECT_FALSE(splash);
  ASSERT_TRUE(keeperRef);
  EXPECT_EQ(keeperRef->scene(), &engine_.scenes().KeptAliveScene());
  // Moving to the kept-alive scene does not wake the object a second time.
  EXPECT_EQ(keeperRef->GetComponent<ProbeBody>()->awakeCount, 1);

  Scene& boot2 = Load("Boot", LoadSceneMode::Additive);
  EXPECT_EQ(engine_.scenes().sceneCount(), 2);
  EXPECT_NE(boot2.Find("Keeper"), nullptr);  // a fresh one, beside the kept one
  EXPECT_NE(boot2.Find("Keeper"), keeperRef.Get());
  EXPECT_NE(engine_.scenes().GetSceneByName("Arena"), nullptr);
}

TEST_F(SceneBuildTest, ABrokenSceneStopsTheLoad) {
  TempContentRoot root;
  root.Write("Scenes/BuildList.json", R"({"scenes": ["Bad"]})");
  root.Write("Scenes/Bad.json", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})");
  UseRoot(root.path()).InstallScenes(engine_.scenes());
  // The request itself lies outside the try block: the file's error is expected from the Tick that
  // builds the scene.
  engine_.scenes().LoadSceneAsync("Bad");
  try {
    engine_.Tick(0.02f);
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "Scenes/Bad.json");
    // The pointer walks the JSON from its root: the objects array, its element 0, then the layer
    // whose name is unknown.
    EXPECT_EQ(e.pointer(), "/objects/0/layer");
  }
}

}  // namespace
}  // namespace engine::probe
