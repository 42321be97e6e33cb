/*
 * Drives a SceneController against three build scenes and checks which scenes are loaded, which
 * one is active and when callbacks run. Requests take effect during a following Frame, so the
 * tests ask first, tick, then compare. Scenes are compared as name and handle together, because a
 * reloaded scene keeps its name but gets another handle. Boot is loaded by the fixture and stays
 * at position 0.
 */
#include "BuildPaths.h"

#include "framework/scenes/SceneController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FrameworkTestKit.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Scene.h"

namespace korva::fwtest {
namespace {

class SceneControllerTest : public FrameworkTest {
 protected:
  SceneControllerTest() {
    // Done before scene 0 is loaded without additive mode, so that the controller's object
    // outlives the scene being replaced.
    engine::DontDestroyOnLoad(controller.gameObject());
    engine.scenes().SetBuildScenes({"Boot", "Level 1", "Level 2"});
    engine.scenes().LoadSceneAsync(0);
    Frame();
  }

  void Frame() { engine.Tick(0.02f); }
  // "name#handle" of every loaded scene, in order.
  std::vector<std::string> Loaded() {
    std::vector<std::string> out;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
      const engine::Scene& scene = engine.scenes().GetSceneAt(i);
      out.push_back(scene.name() + "#" + std::to_string(scene.handle()));
    }
    return out;
  }
  std::string Active() {
    const engine::Scene* scene = engine.scenes().GetActiveScene();
    return scene ? scene->name() + "#" + std::to_string(scene->handle()) : "none";
  }
  std::string LoadAdditive(int index) {
    engine.scenes().LoadSceneAsync(index, engine::LoadSceneMode::Additive);
    Frame();
    return Loaded().back();
  }

  SceneController& controller = engine::GameObject::Create("Framework").AddComponent<SceneController>();
};

TEST_F(SceneControllerTest, LoadAdditiveSceneLoadsTheConfiguredSceneOnceAndMakesItActive) {
  const std::string boot = Loaded()[0];
  controller.LoadAdditiveScene();
  controller.LoadAdditiveScene();  // already on its way: not a second copy
  Frame();
  ASSERT_EQ(Loaded().size(), 2u);
  EXPECT_EQ(Loaded()[0], boot);
  // rfind with position 0 can match at the start alone, so this tests for a prefix; the handle is
  // not known beforehand.
  EXPECT_EQ(Loaded()[1].rfind("Level 1#", 0), 0u);
  EXPECT_EQ(Active(), Loaded()[1]);

  controller.LoadAdditiveScene();  // loaded: nothing to do
  EXPECT_FALSE(engine.scenes().HasPending());
}

TEST_F(SceneControllerTest, ReloadKeepsTheBootSceneAndEndsWithOneFreshConfiguredScene) {
  const std::string boot = Loaded()[0];
  const std::string level1 = LoadAdditive(1);
  const std::string level2 = LoadAdditive(2);
  controller.ReloadCurrentScene();
  for (int i = 0; i < 3; ++i) Frame();

  const std::vector<std::string> loaded = Loaded();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0], boot);
  EXPECT_EQ(loaded[1].rfind("Level 1#", 0), 0u);
  // Same name but another handle: the old Level 1 was unloaded and a new one loaded, not the old
  // one kept.
  EXPECT_NE(loaded[1], level1);
  EXPECT_EQ(Active(), loaded[1]);
}

TEST_F(SceneControllerTest, LoadSceneRunsTheCallbackBeforeTheSceneBecomesActive) {
  std::vector<std::string> seen;
  controller.LoadScene(2, [&] { seen.push_back(Active() + " of " + std::to_string(Loaded().size())); }, true);
  EXPECT_TRUE(seen.empty());
  Frame();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Loaded()[0] + " of 2");  // Level 2 is in, Boot still active
  EXPECT_EQ(Active(), Loaded()[1]);

  // With false the loaded scene is not made active, so Level 2 remains active among three scenes;
  // a null callback is accepted.
  controller.LoadScene(1, nullptr, false);
  Frame();
  EXPECT_EQ(Loaded().size(), 3u);
  EXPECT_EQ(Active().rfind("Level 2#", 0), 0u);
}

TEST_F(SceneControllerTest, AFinishedUnloadReleasesUnusedAssetsAfterTheCallback) {
  engine::ResourceStore& store = engine::ResourceStore::Current();
  store.SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
  ASSERT_NE(store.LoadText("Json/Names"), nullptr);  // held by nobody once the call returns
  // A second scene is needed here, since the last loaded scene cannot be unloaded.
  LoadAdditive(1);
  std::vector<std::size_t> loadedInCallback;
  // Records the count from within the callback: 1 there and 0 after the frame place the release of
  // unused assets behind the callback. A list also shows that it ran exactly once.
  controller.UnloadScene(engine.scenes().GetSceneAt(1), [&] { loadedInCallback.push_back(store.loadedCount()); });
  Frame();
  EXPECT_EQ(loadedInCallback, (std::vector<std::size_t>{1}));
  EXPECT_EQ(store.loadedCount(), 0u);
  EXPECT_EQ(Loaded().size(), 1u);
}

TEST_F(SceneControllerTest, ARefusedUnloadEndsSilently) {
  bool called = false;
  controller.UnloadScene(engine.scenes().GetSceneAt(0), [&] { called = true; });  // the last loaded scene
  Frame();
  EXPECT_FALSE(called);
  EXPECT_EQ(Loaded().size(), 1u);
  controller.LoadScene(7, [&] { called = true; }, true);  // not in the build
  Frame();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace korva::fwtest
