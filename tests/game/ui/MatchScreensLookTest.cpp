/*
 * Renders the match screens for real and checks that they change the picture where they should.
 * The set-up keeps a frame of the bare level; each shot then counts the sampled pixels that differ
 * from it within a horizontal band. The thresholds ask for a visible change, not an exact image,
 * so small changes of artwork do not break the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MatchScreensFixture.h"
#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/data/Wallet.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/UIFactory.h"
#include "game/match/VisualTimer.h"
#include "game/ui/gameplay/GameplayScreen.h"
#include "game/ui/result/GameOverScreen.h"
#include "game/ui/result/WinScreen.h"
#include "platform/app/WindowSettings.h"
#include "platform/render/FramePixels.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace stonewall::testing {
namespace {

// Must match the sorting order of the start screen's canvas; otherwise that screen stays in the
// reference frame.
constexpr int kStartScreenOrder = 20;

// The match screens drawn over the first level in an offscreen window at the
// game's size. MATCH_SCREENS_SHOTS names a folder to keep a PNG of each in.
class MatchScreensLookTest : public MatchScreensFixture {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already set in the environment. It has to come before the window
    // is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.vsync = false;
    settings.highDpi = false;
    // The window is made before the game starts. Skipping returns from here, so neither the game
    // nor the test body runs without a context.
    if (!Renderer().CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
    MatchScreensFixture::SetUp();
    // A match begins by leaving the start screen, which takes it away.
    for (engine::Canvas* canvas : game.engine().FindObjectsOfType<engine::Canvas>()) {
      if (canvas->sortingOrder == kStartScreenOrder) canvas->gameObject().SetActive(false);
    }
    Run(0.1f);
    // Taken once the start screen is off and two frames have run, so it shows the level alone.
    ASSERT_TRUE(Renderer().ReadFrame(level));
  }

  engine::Renderer& Renderer() { return game.engine().Module<engine::Renderer>(); }

  // Keeps the frame if asked to, and returns how many of the sampled pixels in
  // the band of rows [top, bottom) (fractions of the height from the top) differ
  // from the bare level.
  int Shot(const std::string& name, float top, float bottom) {
    engine::FramePixels frame;
    EXPECT_TRUE(Renderer().ReadFrame(frame));
    if (const char* dir = std::getenv("MATCH_SCREENS_SHOTS")) {
      EXPECT_TRUE(Renderer().SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    }
    int changed = 0;
    // Samples each sixth pixel both ways. On a 540x960 frame the band 0.3 to 0.45 has 24 rows of
    // 90 samples, 2160 in all, so a threshold of 100 is about 5%. Both frames must have the same
    // size.
    for (int y = static_cast<int>(frame.height * top); y < frame.height * bottom; y += 6) {
      for (int x = 0; x < frame.width; x += 6) changed += frame.At(x, y) != level.At(x, y) ? 1 : 0;
    }
    return changed;
  }

  engine::FramePixels level;
};

TEST_F(MatchScreensLookTest, GameplayScreenShowsEachMomentWhereItBelongs) {
  auto& survivor = Spawn<GameplayScreen>(UIFactory::_gameplayScreenPath);
  survivor.Initialize(CharacterType::Survivor, Service<LevelInfoProvider>());
  survivor.ShowMatchMakingScreen();
  Run(0.5f);
  EXPECT_GT(Shot("gameplay_matchmaking", 0.3f, 0.45f), 100) << "the panel above the middle";
  survivor.HideMatchMakingScreen();
  survivor.StartTimer()->StartTimer(3.0f);
  Run(1.3f);
  EXPECT_GT(Shot("gameplay_survivor_start", 0.7f, 0.95f), 100) << "the hint at the bottom";
  game.engine().Destroy(survivor.gameObject());

  auto& killer = Spawn<GameplayScreen>(UIFactory::_gameplayScreenPath);
  killer.Initialize(CharacterType::Killer, Service<LevelInfoProvider>());
  killer.StartTimer()->StartTimer(0.1f);
  Run(0.1f);
  killer.SurviveTimer()->StartTimer(30.0f);
  Run(0.5f);
  EXPECT_GT(Shot("gameplay_killer_release", 0.0f, 0.3f), 100) << "the countdown, counter and banner at the top";
  korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnInputStart);
  // Together with the 0.5 s above this makes 2.5 s since the release, by when the goal banner has
  // gone; the touch has dismissed the hint.
  Run(2.0f);
  killer.ShowCompliment();
  Run(0.4f);
  EXPECT_GT(Shot("gameplay_killer_compliment", 0.25f, 0.45f), 100) << "the compliment above the middle";
}

TEST_F(MatchScreensLookTest, ResultScreensCoverTheLevelWithTheirPanel) {
  struct Case {
    const char* name;
    int earned;
  };
  for (const Case c : {Case{"win", 60}, Case{"gameover", 0}}) {
    // Reset first, so the session's earnings are exactly this case's amount and not added to the
    // previous one.
    Service<Wallet>().ResetMoneyEarnedAtCurrentSession();
    Service<Wallet>().AddMoney(c.earned);
    ResultScreen* screen = nullptr;
    if (c.earned > 0) {
      screen = &Spawn<WinScreen>(UIFactory::_winScreenPath);
    } else {
      screen = &Spawn<GameOverScreen>(UIFactory::_gameOverScreenPath);
    }
    screen->Initialize(game.stateMachine(), Service<Wallet>(), Service<AudioDataProvider>());
    screen->PlayStartAnimation();
    Run(2.5f);
    // On a 540x960 frame this band holds 8640 samples, so 5000 means well over half of it must
    // change.
    EXPECT_GT(Shot(std::string("result_") + c.name, 0.2f, 0.8f), 5000) << c.name;
    game.engine().Destroy(screen->gameObject());
    // Lets two frames pass after the screen is destroyed, before the next case draws its own.
    Run(0.1f);
  }
}

}  // namespace
}  // namespace stonewall::testing
