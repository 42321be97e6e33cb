/*
 * Tests the win and game over screens through their common ResultScreen type: the money text, the
 * result sound, the opening animation and the button that leads to the next level. Create spawns a
 * screen and initialises it, which already fills the text and plays the sound, so a test has to
 * prepare the wallet first. The opening animation is separate and starts with PlayStartAnimation.
 * Run and Frame then move time on, and taps travel through the event system as real input does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MatchScreensFixture.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/UIFactory.h"
#include "game/ui/result/GameOverScreen.h"
#include "game/ui/result/WinScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stonewall::testing {
namespace {

class ResultScreenTest : public MatchScreensFixture {
 protected:
  // Returns the screen as its base type so that tests treat both kinds alike. The template
  // argument cannot be deduced from a path, so a plain Create("Win") picks the overload below.
  template <typename TScreen>
  ResultScreen& Create(const char* path) {
    TScreen& screen = Spawn<TScreen>(path);
    screen.Initialize(game.stateMachine(), Service<Wallet>(), Service<AudioDataProvider>());
    return screen;
  }
  // Anything other than "Win" gives the game over screen, so a misspelt kind is not reported.
  ResultScreen& Create(const std::string& kind) {
    return kind == "Win" ? Create<WinScreen>(UIFactory::_winScreenPath)
                         : Create<GameOverScreen>(UIFactory::_gameOverScreenPath);
  }
  // Counts entries since the game was started, so callers compare with a count taken just before
  // the action.
  int LoadLevelEntries() const {
    const auto& states = game.statesEntered();
    return static_cast<int>(std::count(states.begin(), states.end(), "LoadLevelState"));
  }
  // A press and release at the middle of the element, through the event system.
  static void Tap(const engine::RectTransform& element) {
    const glm::vec2 at = element.screenRect().center();
    engine::EventSystem::Current().Pointer(engine::PointerPhase::Down, 0, at);
    engine::EventSystem::Current().Pointer(engine::PointerPhase::Up, 0, at);
  }
};

TEST_F(ResultScreenTest, MoneyTextShowsOnlyTheMatchsEarnings) {
  struct Case {
    const char* kind;
    int balanceBefore;
    int earned;
    const char* expected;
  };
  const Case cases[] = {
      {"Win", 0, 0, "+0"}, {"GameOver", 0, 0, "+0"}, {"Win", 480, 60, "+60"}, {"GameOver", 1000, 25, "+25"}};
  for (const Case& c : cases) {
    Wallet& wallet = Service<Wallet>();
    // What the level load does: earnings before this match do not count.
    wallet.AddMoney(c.balanceBefore - wallet.Money());
    // Must follow the balance change above, which would otherwise count as earned in this match.
    // For the third case the balance is brought to 480, the session is reset and 60 is added,
    // giving "+60" with 540 in the wallet.
    wallet.ResetMoneyEarnedAtCurrentSession();
    if (c.earned > 0) wallet.AddMoney(c.earned);
    ResultScreen& screen = Create(c.kind);
    ASSERT_NE(screen.MoneyText(), nullptr);
    EXPECT_EQ(screen.MoneyText()->text, c.expected) << c.kind << " after " << c.balanceBefore;
    EXPECT_EQ(wallet.Money(), c.balanceBefore + c.earned);
    // Removes the screen and lets a frame pass, so that the next case starts without it.
    game.engine().Destroy(screen.gameObject());
    Frame();
  }
}

TEST_F(ResultScreenTest, ResultSoundPlaysOnInitialise) {
  // PlayStartAnimation is not called here, so the sounds can come only from creating and
  // initialising the screens. The comparison also fixes their order.
  Create("Win");
  Create("GameOver");
  EXPECT_EQ(SoundsPlayed(), (std::vector<AudioDataType>{AudioDataType::Win, AudioDataType::GameOver}));
}

TEST_F(ResultScreenTest, GameOverBlocksPopInOneAfterAnother) {
  ResultScreen& screen = Create("GameOver");
  screen.PlayStartAnimation();
  engine::GameObject& content = screen.Content()->gameObject();
  engine::GameObject& stats = screen.Stats()->gameObject();
  engine::GameObject& button = screen.Continue()->gameObject();
  // Expected scales at one moment. A negative value asks for a block that is visible but not at
  // full size, since the exact value there depends on the easing curve.
  struct Moment {
    float at;  // seconds after creation
    float content, stats, button;  // -1: between 0 and full size
  };
  // Content grows during the first half second, stats between 0.75 s and 1.5 s, and the button
  // between 1.5 s and 2 s. The times must ascend, because the loop runs just the difference from
  // one to the next.
  const Moment moments[] = {
      {0.0f, 0.0f, 0.0f, 0.0f},   {0.25f, -1, 0.0f, 0.0f},   {0.5f, 1.0f, 0.0f, 0.0f},
      {0.75f, 1.0f, 0.0f, 0.0f},  {1.0f, 1.0f, -1, 0.0f},    {1.5f, 1.0f, 1.0f, 0.0f},
      {1.75f, 1.0f, 1.0f, -1},    {2.0f, 1.0f, 1.0f, 1.0f},
  };
  float now = 0.0f;
  for (const Moment& m : moments) {
    Run(m.at - now);
    now = m.at;
    const std::pair<engine::GameObject*, float> blocks[] = {{&content, m.content}, {&stats, m.stats}, {&button, m.button}};
    for (const auto& [block, expected] : blocks) {
      if (expected < 0) {
        EXPECT_GT(Scale(*block), 0.0f) << block->name() << " at " << m.at;
        // Checks for a scale other than 1, not below it, so a curve that overshoots full size
        // passes too.
        EXPECT_NE(Scale(*block), 1.0f) << block->name() << " at " << m.at;
      } else {
        EXPECT_NEAR(Scale(*block), expected, 1e-5f) << block->name() << " at " << m.at;
      }
    }
  }
}

TEST_F(ResultScreenTest, WinBlocksGrowFromTheirTemplateScaleInsideThePanel) {
  ResultScreen& screen = Create("Win");
  // Read before the animation starts, because these two blocks grow from the scale set in their
  // template instead of from zero.
  const float statsTemplate = Scale(screen.Stats()->gameObject());
  const float buttonTemplate = Scale(screen.Continue()->gameObject());
  EXPECT_GT(statsTemplate, 0.0f);
  EXPECT_LT(statsTemplate, 1.0f);
  screen.PlayStartAnimation();
  EXPECT_FLOAT_EQ(Scale(screen.Content()->gameObject()), 0.0f);
  // At 0.75 s neither inner block has begun to grow. The further 1.25 s below make 2 s in all,
  // when the three blocks must be at full size.
  Run(0.75f);
  EXPECT_FLOAT_EQ(Scale(screen.Stats()->gameObject()), statsTemplate);
  EXPECT_FLOAT_EQ(Scale(screen.Continue()->gameObject()), buttonTemplate);
  Run(1.25f);
  for (engine::RectTransform* block : {screen.Content(), screen.Stats(), screen.Continue()}) {
    EXPECT_FLOAT_EQ(Scale(block->gameObject()), 1.0f) << block->gameObject().name();
  }
}

TEST_F(ResultScreenTest, ButtonClicksAndLoadsTheNextLevelOnce) {
  for (const char* kind : {"Win", "GameOver"}) {
    ResultScreen& screen = Create(kind);
    screen.PlayStartAnimation();
    // Lets the opening animation finish, so that the button has its full rectangle when it is
    // tapped.
    Run(2.0f);
    const int entriesBefore = LoadLevelEntries();
    // Drops the result sound played by Initialize, so that the click must be the only sound left.
    sounds->played.clear();
    ASSERT_NE(screen.LeaveButton(), nullptr);
    auto& button = *screen.LeaveButton()->gameObject().GetComponent<engine::RectTransform>();
    Tap(button);
    EXPECT_EQ(LoadLevelEntries(), entriesBefore + 1) << kind;
    EXPECT_EQ(SoundsPlayed(), std::vector<AudioDataType>{AudioDataType::ButtonClick}) << kind;
    // A second press while the level loads changes nothing.
    Tap(button);
    EXPECT_EQ(LoadLevelEntries(), entriesBefore + 1) << kind;
    Run(0.5f);
  }
}

}  // namespace
}  // namespace stonewall::testing
