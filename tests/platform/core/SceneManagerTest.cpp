/*
 * Pins down how scenes are loaded, unloaded and kept. A request gives back an operation and leaves
 * the loaded scenes as they are; the engine's next Tick carries out the waiting requests after
 * LateUpdate, in the order they were made, and the objects of a new scene start in the tick after
 * that. The fixture fills each loaded scene through its scene builder with a recorder that logs
 * under the scene's name, so counts in the shared log tell which scene's objects woke, updated or
 * were destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "LogCapture.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {

using coretest::CountOf;
using coretest::HookLog;
using coretest::LogCapture;
using coretest::Recorder;

// Stands in for content: every scene it loads gets "<scene> Root" with a
// recorder labelled by the scene name and a child "<scene> Root/Child".
class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() : scenes(engine.scenes()) {
    // The order of this list sets the build indices: "Boot" is 0, "Level 1" is 1 and "Level 2" is
    // 2.
    scenes.SetBuildScenes({"Boot", "Level 1", "Level 2"});
    scenes.SetSceneBuilder([this](Scene& scene) {
      built.push_back(scene.name());
      GameObject& root = GameObject::Create(scene.name() + " Root", &scene);
      root.AddComponent<Recorder>(log, scene.name());
      GameObject::Create("Child", root.transform());
    });
  }

  // Loads at once (requested, then one frame).
  Scene& Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    auto operation = scenes.LoadSceneAsync(name, mode);
    EXPECT_NE(operation, nullptr);
    engine.Tick(0.02f);
    Scene* scene = scenes.GetSceneByName(name);
    EXPECT_NE(scene, nullptr) << name;
    return *scene;
  }
  GameObject* RootOf(const std::string& sceneName) {
    Scene* scene = scenes.GetSceneByName(sceneName);
    return scene ? scene->Find(sceneName + " Root") : nullptr;
  }
  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < scenes.sceneCount(); ++i) names.push_back(scenes.GetSceneAt(i).name());
    return names;
  }

  // log and built are declared before engine and so destroyed after it, which keeps them valid for
  // recorders and builder while the engine goes down. scenes refers into engine and must come
  // after it.
  HookLog log;
  std::vector<std::string> built;
  Engine engine;
  SceneManager& scenes;
};

TEST_F(SceneManagerTest, LoadCompletesBetweenFramesAndIsSeenByTheNextFrame) {
  EXPECT_EQ(scenes.sceneCount(), 0);
  EXPECT_EQ(scenes.GetActiveScene(), nullptr);
  std::vector<std::string> loadedEvents;
  scenes.sceneLoaded.Subscribe(Handler<Scene&>([&](Scene& scene) { loadedEvents.push_back(scene.name()); }));

  // Requested from inside a frame by a component of a scene of its own.
  Scene& scratch = scenes.CreateScene("Scratch");
  GameObject& loader = GameObject::Create("Loader", &scratch);
  Recorder& r = loader.AddComponent<Recorder>(log, "loader");
  std::shared_ptr<AsyncOperation> operation;
  // doneInLateUpdate starts as true so that the check below fails if the LateUpdate hook never
  // runs.
  bool doneInLateUpdate = true, completedCallback = false;
  r.On("Update", [&] {
    r.On("Update", {});
    operation = scenes.LoadSceneAsync("Level 1", LoadSceneMode::Additive);
    operation->OnCompleted([&] { completedCallback = true; });
  });
  // LateUpdate of the requesting frame runs before the load, so neither the operation nor the
  // scene may be ready here.
  r.On("LateUpdate", [&] {
    doneInLateUpdate = operation->isDone();
    EXPECT_EQ(scenes.GetSceneByName("Level 1"), nullptr);
  });
  engine.Tick(0.02f);
  ASSERT_NE(operation, nullptr);
  EXPECT_FALSE(doneInLateUpdate);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_TRUE(completedCallback);
  EXPECT_EQ(built, (std::vector<std::string>{"Level 1"}));
  EXPECT_EQ(loadedEvents, (std::vector<std::string>{"Level 1"}));

  // The new scene's objects woke while loading and start with the next frame.
  EXPECT_EQ(CountOf(log, "Level 1:Awake"), 1);
  EXPECT_EQ(CountOf(log, "Level 1:Start"), 0);
  // The hook expects Level 1 to be missing, which no longer holds in the next frame.
  r.On("LateUpdate", {});
  engine.Tick(0.02f);
  EXPECT_EQ(CountOf(log, "Level 1:Start"), 1);
  EXPECT_EQ(CountOf(log, "Level 1:Update"), 1);

  Scene* level = scenes.GetSceneByName("Level 1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->buildIndex(), 1);
  EXPECT_TRUE(level->isLoaded());
  EXPECT_NE(level->Find("Level 1 Root/Child"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene(), &scratch) << "an additive load leaves the active scene";

  bool lateCallback = false;
  operation->OnCompleted([&] { lateCallback = true; });
  EXPECT_TRUE(lateCallback) << "a callback on a finished operation runs at once";
}

TEST_F(SceneManagerTest, SingleLoadReplacesEveryLoadedSceneButKeepsKeptAliveObjects) {
  Load("Level 1");
  Load("Level 2", LoadSceneMode::Additive);
  scenes.CreateScene("Extra");
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level 1", "Level 2", "Extra"}));

  GameObject* level1Root = RootOf("Level 1");
  ASSERT_NE(level1Root, nullptr);
  Ref<GameObject> level1(level1Root), level2(RootOf("Level 2"));
  GameObject& keeper = GameObject::Create("Keeper", scenes.GetSceneByName("Level 2"));
  keeper.AddComponent<Recorder>(log, "keeper");
  // Only the keeper is passed to DontDestroyOnLoad; the child must move with it.
  Ref<GameObject> keeperChild(&GameObject::Create("KeptChild", keeper.transform()));
  DontDestroyOnLoad(keeper);
  EXPECT_EQ(keeper.scene(), &scenes.KeptAliveScene());
  EXPECT_EQ(keeperChild->scene(), &scenes.KeptAliveScene());
  EXPECT_EQ(scenes.sceneCount(), 3) << "the kept-alive scene is not counted";
  log.clear();

  Scene& boot = Load("Boot");
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot"}));
  EXPECT_EQ(scenes.GetActiveScene(), &boot);
  EXPECT_FALSE(level1);
  EXPECT_FALSE(level2);
  EXPECT_TRUE(keeperChild);
  // Each scene holds one recorder under its name, so a count of 1 means its root was destroyed
  // exactly once.
  EXPECT_EQ(CountOf(log, "Level 1:OnDestroy"), 1);
  EXPECT_EQ(CountOf(log, "Level 2:OnDestroy"), 1);
  EXPECT_EQ(CountOf(log, "keeper:OnDestroy"), 0);
  EXPECT_EQ(scenes.GetSceneByName("Level 1"), nullptr);
  EXPECT_EQ(scenes.GetSceneByBuildIndex(2), nullptr);
  EXPECT_EQ(scenes.GetSceneByBuildIndex(0), &boot);

  // Loading the same scene again gives a fresh copy.
  Ref<GameObject> oldBootRoot(RootOf("Boot"));
  // A single load of the scene that is already loaded still rebuilds it: the old root goes and one
  // scene remains.
  Scene& again = Load("Boot");
  EXPECT_FALSE(oldBootRoot);
  EXPECT_NE(RootOf("Boot"), nullptr);
  EXPECT_EQ(scenes.sceneCount(), 1);
  EXPECT_NE(again.handle(), 0);
  engine.Tick(0.02f);
  // Counted from log.clear(): one update in each of the two loads' ticks and one in the tick
  // above.
  EXPECT_EQ(CountOf(log, "keeper:Update"), 3) << "the kept-alive object went on updating";
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOthersAndUnloadRemovesOne) {
  Scene& boot = Load("Boot");
  Load("Level 1", LoadSceneMode::Additive);
  Scene& level2 = Load("Level 2", LoadSceneMode::Additive);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level 1", "Level 2"}));
  EXPECT_EQ(scenes.GetActiveScene(), &boot);
  EXPECT_EQ(&scenes.GetSceneAt(2), &level2);
  EXPECT_THROW(scenes.GetSceneAt(3), std::out_of_range);

  EXPECT_TRUE(scenes.SetActiveScene(level2));
  EXPECT_EQ(scenes.GetActiveScene(), &level2);
  // The kept-alive scene cannot become the active one; the call answers false and level2 stays
  // active, as the next object shows.
  EXPECT_FALSE(scenes.SetActiveScene(scenes.KeptAliveScene()));
  GameObject& created = GameObject::Create("Created");
  EXPECT_EQ(created.scene(), &level2) << "new objects go to the active scene";

  Ref<GameObject> level2Root(RootOf("Level 2"));
  Ref<GameObject> createdRef(&created);
  auto unload = scenes.UnloadSceneAsync(level2);
  ASSERT_NE(unload, nullptr);
  // The unload waits for the tick, so the scene's objects are still alive here.
  EXPECT_FALSE(unload->isDone());
  EXPECT_TRUE(level2Root);
  engine.Tick(0.02f);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(level2Root);
  // created was put into level2 only because that was active, and it goes with it.
  EXPECT_FALSE(createdRef);
  EXPECT_EQ(CountOf(log, "Level 2:OnDestroy"), 1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level 1"}));
  EXPECT_EQ(scenes.GetActiveScene(), &boot) << "the active scene falls back to the first loaded";
}

TEST_F(SceneManagerTest, TheLastLoadedSceneCannotBeUnloaded) {
  Scene& boot = Load("Boot");
  EXPECT_EQ(scenes.UnloadSceneAsync(boot), nullptr);

  Scene& level1 = Load("Level 1", LoadSceneMode::Additive);
  // level1 still exists after this call, but counts as leaving already, so boot is the last one.
  ASSERT_NE(scenes.UnloadSceneAsync(level1), nullptr);
  EXPECT_EQ(scenes.UnloadSceneAsync(boot), nullptr) << "an unload already asked for leaves one scene";
  EXPECT_EQ(scenes.UnloadSceneAsync(scenes.KeptAliveScene()), nullptr);
  engine.Tick(0.02f);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot"}));
  EXPECT_NE(RootOf("Boot"), nullptr);
}

TEST_F(SceneManagerTest, ScenesOutsideTheBuildAreRefused) {
  LogCapture capture;
  EXPECT_EQ(scenes.LoadSceneAsync("Level 9"), nullptr);
  EXPECT_TRUE(capture.AnyErrorContains("Level 9"));
  // Indices run from 0 to 2, so 3 is the first past the end.
  EXPECT_EQ(scenes.LoadSceneAsync(3), nullptr);
  EXPECT_EQ(scenes.LoadSceneAsync(-1), nullptr);
  // One error for each refused request: the name and the two indices.
  EXPECT_EQ(capture.errors().size(), 3u);
  EXPECT_FALSE(scenes.HasPending());
  EXPECT_EQ(scenes.BuildIndexOf("Level 2"), 2);
  EXPECT_EQ(scenes.BuildIndexOf("level 2"), -1);
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 3);
  engine.Tick(0.02f);
  EXPECT_EQ(scenes.sceneCount(), 0);
  EXPECT_TRUE(built.empty());
}

TEST_F(SceneManagerTest, LoadsAskedForWhileCompletingWaitForTheNextFrame) {
  std::shared_ptr<AsyncOperation> chained;
  scenes.sceneLoaded.Subscribe(Handler<Scene&>([&](Scene& scene) {
    // Tests the name, as the handler also runs for Level 1 and would ask for it again.
    if (scene.name() == "Boot") chained = scenes.LoadSceneAsync("Level 1", LoadSceneMode::Additive);
  }));
  scenes.LoadSceneAsync(0);
  engine.Tick(0.02f);
  ASSERT_NE(chained, nullptr);
  // The request came up while the tick was completing Boot and must wait for the next one;
  // otherwise a chain of loads could run on within a single frame.
  EXPECT_FALSE(chained->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot"}));
  engine.Tick(0.02f);
  EXPECT_TRUE(chained->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level 1"}));
}

TEST_F(SceneManagerTest, RequestsCompleteInTheOrderMade) {
  Load("Boot");
  Load("Level 1", LoadSceneMode::Additive);
  // In one frame: drop Level 1, then replace everything with Level 2.
  auto unload = scenes.UnloadSceneAsync(*scenes.GetSceneByName("Level 1"));
  // Both requests are accepted: the unload would leave Boot, and the single load then replaces
  // what is left.
  auto load = scenes.LoadSceneAsync("Level 2");
  ASSERT_NE(unload, nullptr);
  engine.Tick(0.02f);
  EXPECT_TRUE(unload->isDone());
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level 2"}));
}

TEST_F(SceneManagerTest, AnUnloadQueuedBehindASingleLoadDoesNotHitTheNewScene) {
  Scene& boot = Load("Boot");
  Load("Level 1", LoadSceneMode::Additive);
  auto load = scenes.LoadSceneAsync("Level 2");
  // Boot is gone by the time this runs; the scene that replaced it must stay.
  auto unload = scenes.UnloadSceneAsync(boot);
  // Two scenes are loaded when this is asked, so it is not refused as the last one.
  ASSERT_NE(unload, nullptr);
  engine.Tick(0.02f);
  EXPECT_TRUE(load->isDone());
  // An unload whose scene has already gone still counts as done, so whoever waits for it is not
  // left hanging.
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level 2"}));
  EXPECT_NE(RootOf("Level 2"), nullptr);
}

}  // namespace
}  // namespace engine
