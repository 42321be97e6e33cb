/*
 * Exercises the widgets that show a player's level, experience and money. The level bar and
 * experience tests build a small scene from JSON through WidgetFixture, hand the widget its data
 * with Initialize, then read back its sprites, colours, fill and text. The money tests boot the
 * whole game through GameHarness instead, take the Wallet from the service container and change
 * its balance, so the label is checked on the screen the game itself creates. Time moves as the
 * tests tick frames, which is why animated values are read after a set number of them.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "game/data/LevelExperience.h"
#include "game/data/SaveLoadService.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/Services.h"
#include "game/flow/states/StartScreenState.h"
#include "game/support/GameHarness.h"
#include "game/ui/info/LevelExperienceDisplay.h"
#include "game/ui/info/LevelProgressBar.h"
#include "game/effects/ScalePunch.h"
#include "game/ui/info/MoneyDisplay.h"
#include "game/ui/info/PlayerInfoScreen.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneFromJson.h"

namespace stonewall {
namespace {

using nlohmann::json;

constexpr float kWidgetFrame = 1.0f / 60.0f;
// Cells after the current level must keep this colour, so it has to differ from both colours the
// bar paints with.
const glm::vec4 kTemplateCell{0.2f, 0.2f, 0.2f, 1.0f};
// Has to equal _completedColor in BuildBar, and kCurrent has to equal _currentColor, or the colour
// checks compare against something the bar was never given.
const glm::vec4 kCompleted{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kCurrent{1.0f, 1.0f, 0.0f, 1.0f};
// The order matters: a case picks its current icon by index and expects the next one at index + 1.
// With three icons the current index can be 0 or 1.
const char* const kIcons[] = {"Sprites/Screens/GroupWall", "Sprites/Screens/GroupTower", "Sprites/Screens/GroupShield"};

json Element(const std::string& name, const json& components) {
  return {{"name", name}, {"components", components}};
}

json ImageElement(const std::string& name, const glm::vec4& color) {
  return Element(name, json::array({{{"type", "RectTransform"}},
                                    {{"type", "Image"}, {"fields", {{"color", {color.r, color.g, color.b, color.a}}}}}}));
}

// A bar of five cells and three group icons, and saved progress in memory.
class WidgetFixture : public ::testing::Test {
 protected:
  // Content root and preferences store are set before progress is loaded; the sprites named in
  // kIcons are then looked up under that root.
  WidgetFixture() : scene(engine.scenes().CreateScene("Widgets")), saved(saveLoad) {
    engine::PlayerPrefs::UseStore(nullptr);
    engine.Module<engine::ResourceStore>().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    saved.LoadProgress();
  }

  // Builds the bar but leaves Initialize to the caller, who first sets the saved level. The
  // reference lasts until the scene's objects are destroyed, so a caller that clears the scene has
  // to build again.
  LevelProgressBar& BuildBar() {
    json cells = json::array();
    json children = json::array();
    for (int i = 0; i < 5; ++i) {
      // The path and the child's name are made from the same number, such as "Bar/Cell2" and
      // "Cell2", because the bar's fields refer to scene objects by path. Changing one without the
      // other breaks the link.
      cells.push_back("Bar/Cell" + std::to_string(i));
      children.push_back(ImageElement("Cell" + std::to_string(i), kTemplateCell));
    }
    children.push_back(ImageElement("Current", glm::vec4(1.0f)));
    children.push_back(ImageElement("Next", glm::vec4(1.0f)));
    children.push_back(Element("Caption", json::array({{{"type", "RectTransform"}}, {{"type", "Text"}}})));
    json bar = {{"name", "Bar"},
                {"components",
                 json::array({{{"type", "Canvas"}},
                              {{"type", "LevelProgressBar"},
                               {"fields",
                                {{"_cellImages", cells},
                                 {"_currentLevelIcon", "Bar/Current"},
                                 {"_nextLevelIcon", "Bar/Next"},
                                 {"_levelText", "Bar/Caption"},
                                 {"_completedColor", {0, 1, 0, 1}},
                                 {"_currentColor", {1, 1, 0, 1}},
                                 {"_levelIcons", kIcons}}}}})},
                {"children", children}};
    testing::BuildSceneObjects(scene, json::array({bar}), "Scenes/Widgets.json");
    return testing::GetInScene<LevelProgressBar>(scene, "Bar");
  }

  // Members are built in the order declared: the scene reference comes out of the engine and saved
  // is built on saveLoad, so each must follow what it uses.
  engine::Engine engine;
  engine::Scene& scene;
  SaveLoadService saveLoad;
  SavedDataProvider saved;
};

// One level with the look expected of the bar. With five levels to a group, level 7 gives (7 - 1)
// / 5 = 1 for the icon and (7 - 1) % 5 = 1 for the cell. Level 16 would give group 3, but the icon
// index is held at 1.
struct BarCase {
  int levelNumber;
  int currentIcon;
  int current;  // the cell of the level; those before it are completed
};

TEST_F(WidgetFixture, ProgressBarShowsTheLevelInItsGroupOfFive) {
  const BarCase cases[] = {
      {1, 0, 0}, {5, 0, 4}, {6, 1, 0}, {7, 1, 1},
      {16, 1, 0},  // past the last pair of icons the group stays on it
      {39, 1, 3},
  };
  auto& store = engine.Module<engine::ResourceStore>();
  for (const BarCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelNumber));
    // The bar of the previous case still has an endless pulse running on one of its cells, so
    // tweens are stopped before the objects they move are destroyed. The scene is then emptied so
    // that the name "Bar" finds the new bar.
    engine::Tweens::KillAll();
    while (scene.rootCount() > 0) engine.DestroyImmediate(*scene.rootObjects().back());
    saved.PlayerProgress()->LevelNumber = c.levelNumber;
    LevelProgressBar& bar = BuildBar();
    bar.Initialize(saved);

    EXPECT_EQ(bar.LevelText()->text, "Level " + std::to_string(c.levelNumber));
    // Compares sprite pointers, which relies on the store handing back the same sprite for the
    // same path.
    EXPECT_EQ(bar.CurrentLevelIcon()->sprite, store.LoadSprite(kIcons[c.currentIcon]));
    EXPECT_EQ(bar.NextLevelIcon()->sprite, store.LoadSprite(kIcons[c.currentIcon + 1]));
    for (int cell = 0; cell < 5; ++cell) {
      // For level 7, with current at 1, cell 0 is green, cell 1 is yellow and cells 2 to 4 stay
      // grey.
      const glm::vec4 expected = cell < c.current ? kCompleted : cell == c.current ? kCurrent : kTemplateCell;
      EXPECT_EQ(bar.CellImages()[cell]->color, expected) << "cell " << cell;
    }

    // Only the current cell pulses, out to 1.25 and back, for as long as the bar lives.
    engine::Transform& pulsing = bar.CellImages()[c.current]->transform();
    float peak = 1.0f;
    // Sixty frames are one second. The largest scale seen is kept because the pulse need not be at
    // its top on the last frame, and the tolerance covers a top that falls between two frames.
    for (int frame = 0; frame < 60; ++frame) {
      engine.Tick(kWidgetFrame);
      peak = std::max(peak, pulsing.localScale().x);
    }
    EXPECT_NEAR(peak, 1.25f, 0.01f);
    EXPECT_TRUE(bar.CurrentLevelCellTween().IsActive());
    for (int cell = 0; cell < 5; ++cell) {
      if (cell != c.current) {
        EXPECT_EQ(bar.CellImages()[cell]->transform().localScale(), glm::vec3(1.0f));
      }
    }
  }
}

// The fill is the share of the way from the last target to the next, not of the total. At 15
// experience, between targets 10 and 20, it is (15 - 10) / (20 - 10) = 0.5, where a share of the
// total would be 0.75.
TEST_F(WidgetFixture, ExperienceBarFillsFromTheTargetLastReached) {
  json container = {{"name", "Container"}, {"components", json::array({{{"type", "RectTransform"}}})}};
  container["children"] = json::array({ImageElement("Fill", glm::vec4(1.0f)),
                                        Element("Level", json::array({{{"type", "RectTransform"}}, {{"type", "Text"}}}))});
  json display = {{"name", "Xp"},
                  {"components", json::array({{{"type", "Canvas"}},
                                              {{"type", "LevelExperienceDisplay"},
                                               {"fields",
                                                {{"_container", "Xp/Container"},
                                                 {"_fillImage", "Xp/Container/Fill"},
                                                 {"_lvlText", "Xp/Container/Level"}}}}})},
                  {"children", json::array({container})}};
  testing::BuildSceneObjects(scene, json::array({display}), "Scenes/Widgets.json");
  auto& bar = testing::GetInScene<LevelExperienceDisplay>(scene, "Xp");

  LevelExperience experience;
  bar.Initialize(experience);
  EXPECT_FLOAT_EQ(bar.FillImage()->fillAmount, 0.0f);
  EXPECT_EQ(bar.LevelText()->text, "Level 0");
  // Nothing refreshes the widget here: after Initialize it follows the experience object, so
  // adding to it must be enough to move the fill.
  experience.AddExperience(4);
  EXPECT_FLOAT_EQ(bar.FillImage()->fillAmount, 0.4f);
  experience.AddExperience(6);  // reaches 10: level 1, next target 20 in total
  EXPECT_EQ(bar.LevelText()->text, "Level 1");
  experience.AddExperience(5);
  EXPECT_FLOAT_EQ(bar.FillImage()->fillAmount, 0.5f) << "5 of the 10 between the targets";
  bar.Hide();
  EXPECT_FALSE(testing::FindInScene(scene, "Xp/Container").activeSelf());
  bar.Show();
  EXPECT_TRUE(testing::FindInScene(scene, "Xp/Container").activeSelf());
}

// The player information screen of the real game, replaced with every start screen.
TEST(PlayerInfoScreenTest, MoneyFollowsTheWalletAndAReplacedScreenIsNeverCalled) {
  testing::GameHarness game;
  game.Start();
  auto* first = game.engine().FindObjectOfType<PlayerInfoScreen>();
  ASSERT_NE(first, nullptr);
  Wallet& wallet = *Services::Container().Single<Wallet>();
  // This label belongs to the first screen and must not be read once that screen has been replaced
  // below.
  engine::Text& firstLabel = *first->MoneyDisplay()->Label();
  EXPECT_EQ(firstLabel.text, "0");
  wallet.AddMoney(1250);
  EXPECT_EQ(firstLabel.text, "1250") << "digits only, no grouping";
  ASSERT_TRUE(wallet.TryToBuy(300));
  EXPECT_EQ(firstLabel.text, "950") << "a purchase shows at once";

  // Taken while one screen is alive. An equal count after the swap means that the new display
  // joined and the old one left.
  const std::size_t listeners = wallet.OnMoneyChanged.Count();
  game.stateMachine().Enter<StartScreenState>();  // the factory replaces the screen
  game.Frames(1);
  std::vector<PlayerInfoScreen*> screens = game.engine().FindObjectsOfType<PlayerInfoScreen>();
  ASSERT_EQ(screens.size(), 1u);
  ASSERT_NE(screens[0], first);
  EXPECT_EQ(screens[0]->MoneyDisplay()->Label()->text, "950");
  EXPECT_EQ(wallet.OnMoneyChanged.Count(), listeners) << "the old display left the wallet's event";
  wallet.AddMoney(5);  // would reach freed memory if the old display were still listening
  EXPECT_EQ(screens[0]->MoneyDisplay()->Label()->text, "955");
}

// Earnings pop the coin and the number on the real screen, once per rise; the
// first showing and a purchase do not, and the pop settles back to rest.
TEST(PlayerInfoScreenTest, EarningsPopTheMoneyOncePerRise) {
  testing::GameHarness game;
  game.Start();
  auto* screen = game.engine().FindObjectOfType<PlayerInfoScreen>();
  ASSERT_NE(screen, nullptr);
  // Holds both pops below the money display, so the checks cover the coin and the number together.
  std::vector<ScalePunch*> pops;
  screen->MoneyDisplay()->gameObject().GetComponentsInChildren<ScalePunch>(pops);
  ASSERT_EQ(pops.size(), 2u) << "the coin and the number";
  const auto popping = [&] {
    int count = 0;
    for (ScalePunch* pop : pops) count += pop->IsPlaying() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(popping(), 0) << "the first showing does not pop";
  Wallet& wallet = *Services::Container().Single<Wallet>();
  wallet.AddMoney(20);
  EXPECT_EQ(popping(), 2);
  // Two frames are enough to move the scale off rest. Thirty more, 32 since the money was added,
  // must see the pop finished.
  game.Frames(2);
  EXPECT_NE(pops[0]->transform().localScale(), pops[0]->RestScale());
  game.Frames(30);
  EXPECT_EQ(popping(), 0);
  // Each pop is compared with its own rest scale rather than with 1, since the template may size
  // the two differently.
  for (ScalePunch* pop : pops) EXPECT_EQ(pop->transform().localScale(), pop->RestScale());
  ASSERT_TRUE(wallet.TryToBuy(10));
  EXPECT_EQ(popping(), 0) << "spending does not pop";
}

}  // namespace
}  // namespace stonewall
