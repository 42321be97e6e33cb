/*
 * Checks the rule that turns a level number into a scene number, as a plain static function with
 * no game running. Levels in the build map to themselves; later ones get a repeatable pick among
 * the earlier level scenes.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/flow/states/LoadLevelState.h"

namespace stonewall {
namespace {

constexpr int kScenes = 11;  // the boot scene and ten levels

TEST(LevelChoiceTest, LevelsInTheBuildArePlayedInOrder) {
  for (int level = 1; level <= 10; ++level) {
    bool random = false;
    EXPECT_EQ(LoadLevelState::ChooseSceneNumber(level, kScenes, random), level);
    EXPECT_FALSE(random);
  }
}

TEST(LevelChoiceTest, BeyondTheLastSceneTheChoiceDependsOnlyOnTheLevelNumber) {
  std::map<int, int> seen;
  for (int level = 11; level < 400; ++level) {
    bool random = false;
    const int scene = LoadLevelState::ChooseSceneNumber(level, kScenes, random);
    EXPECT_TRUE(random);
    EXPECT_GE(scene, 1);
    EXPECT_LE(scene, 9) << "the last level scene is never drawn";
    // A fresh flag makes the second call start like the first, so the level number alone must give
    // the same scene.
    bool again = false;
    EXPECT_EQ(LoadLevelState::ChooseSceneNumber(level, kScenes, again), scene);
    ++seen[scene];
  }
  EXPECT_EQ(seen.size(), 9u) << "every scene from Level 1 to Level 9 comes up";
}

TEST(LevelChoiceTest, OnceRandomTheFlagStaysSet) {
  bool random = false;
  LoadLevelState::ChooseSceneNumber(12, kScenes, random);
  // Level 3 is in the build and keeps its own scene, but the call does not clear a flag that came
  // in true.
  EXPECT_EQ(LoadLevelState::ChooseSceneNumber(3, kScenes, random), 3);
  EXPECT_TRUE(random);
}

}  // namespace
}  // namespace stonewall
