/*
 * Drives the gameplay screen through its timers, match registry and touch event, and reads back
 * which parts are active, their scale and their text. Each test spawns the screen over the booted
 * first level, triggers something and then runs a set stretch of game time, so the expectations
 * form a timeline of the animations. Time moves in 0.05 s frames, which is why the durations are
 * multiples of that step.
 */
#include "game/ui/gameplay/GameplayScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchScreensFixture.h"
#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/UIFactory.h"
#include "game/match/LevelBootstrap.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "game/match/VisualTimer.h"
#include "game/ui/gameplay/TutorialInfinite.h"
#include "platform/random/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stonewall::testing {
namespace {

// The gameplay screen's template over the first level, set up for one side.
class GameplayScreenTest : public MatchScreensFixture {
 protected:
  // Needs the booted game: both the template and the level come through services that the
  // fixture's start makes available.
  GameplayScreen& Create(CharacterType side) {
    GameplayScreen& screen = Spawn<GameplayScreen>(UIFactory::_gameplayScreenPath);
    screen.Initialize(side, Service<LevelInfoProvider>());
    return screen;
  }
  // This is the running match's own registry, which may already hold survivors, so tests compare
  // against a count they read rather than a fixed number.
  SurvivorDamageReceiverProvider& Survivors() {
    LevelBootstrap* bootstrap = Service<LevelInfoProvider>().CurrentLevelBootstrap();
    EXPECT_NE(bootstrap, nullptr);
    return *bootstrap->SDRProvider();
  }
  // A survivor of its own in the match's registry.
  SurvivorDamageReceiver& AddSurvivor() {
    auto& receiver = engine::GameObject::Create("Test survivor").AddComponent<SurvivorDamageReceiver>();
    Survivors().AddSurvivorDamageReceiver(receiver);
    return receiver;
  }
  // Looks at each compliment's own flag, not at its parents', so a compliment counts as shown even
  // while the content above it is hidden.
  static std::vector<engine::GameObject*> Shown(const GameplayScreen& screen) {
    std::vector<engine::GameObject*> shown;
    for (const auto& compliment : screen.Compliments()) {
      if (compliment.Get()->activeSelf()) shown.push_back(compliment.Get());
    }
    return shown;
  }
  // Raises the input event directly, with no pointer involved; it reaches whatever listens for it,
  // not one chosen screen.
  static void Touch() { korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnInputStart); }
  bool HintShown(const GameplayScreen& screen) const { return screen.Tutorial()->Hint()->activeSelf(); }
};

TEST_F(GameplayScreenTest, TemplateStartsWithEveryMomentaryPartHidden) {
  GameplayScreen& screen = Create(CharacterType::Killer);
  ASSERT_NE(screen.StartTimer(), nullptr);
  ASSERT_NE(screen.SurviveTimer(), nullptr);
  EXPECT_NE(screen.StartTimer(), screen.SurviveTimer());
  EXPECT_GE(screen.Compliments().size(), 4u);
  ASSERT_NE(screen.SurvivorsCountText(), nullptr);
  for (engine::GameObject* part : {screen.MatchMaking(), screen.KillerContent(), screen.SurvivorContent(),
                                   screen.Tutorial()->Hint()}) {
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->activeSelf()) << part->name();
  }
  EXPECT_TRUE(Shown(screen).empty());
  // Being children of their side's content, the banners cannot be seen until that content is
  // switched on.
  EXPECT_TRUE(screen.KillBanner()->transform().IsChildOf(screen.KillerContent()->transform()));
  EXPECT_TRUE(screen.SurviveBanner()->transform().IsChildOf(screen.SurvivorContent()->transform()));
}

TEST_F(GameplayScreenTest, MatchMakingPanelScalesInAndOutThenHides) {
  GameplayScreen& screen = Create(CharacterType::Survivor);
  engine::GameObject& panel = *screen.MatchMaking();
  screen.ShowMatchMakingScreen();
  EXPECT_TRUE(panel.activeSelf());
  // The scale is already zero before any frame has run, so the panel cannot flash at full size.
  EXPECT_FLOAT_EQ(Scale(panel), 0.0f);
  Run(0.1f);
  EXPECT_GT(Scale(panel), 0.0f);
  EXPECT_LT(Scale(panel), 1.0f);
  // Now 0.25 s in, five frames after the start, the panel has its full size. Hiding takes as long:
  // still active at 0.2 s, gone at 0.25 s.
  Run(0.15f);
  EXPECT_FLOAT_EQ(Scale(panel), 1.0f);
  screen.HideMatchMakingScreen();
  Run(0.2f);
  EXPECT_TRUE(panel.activeSelf()) << "still shrinking";
  Run(0.05f);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(GameplayScreenTest, OneComplimentAtATimeSwellingSettlingAndShrinking) {
  // A fixed seed makes the draws repeat from run to run, so the check for variety at the end
  // cannot fail by chance.
  engine::Random::InitState(7);
  GameplayScreen& screen = Create(CharacterType::Killer);
  screen.ShowCompliment();
  ASSERT_EQ(Shown(screen).size(), 1u);
  engine::GameObject& first = *Shown(screen)[0];
  EXPECT_FLOAT_EQ(Scale(first), 0.0f);
  // Counted from the first call, the scale is 1.3 at 0.25 s and 0.8 at 0.75 s; the compliment is
  // still active at 1.15 s and gone at 1.2 s. The second call, at 0.5 s, must not restart any of
  // this.
  Run(0.25f);
  EXPECT_NEAR(Scale(first), 1.3f, 1e-4f);
  Run(0.25f);
  // A second kill half a second after the first gets no compliment of its own.
  screen.ShowCompliment();
  ASSERT_EQ(Shown(screen).size(), 1u);
  EXPECT_EQ(Shown(screen)[0], &first);
  Run(0.25f);
  EXPECT_NEAR(Scale(first), 0.8f, 1e-4f);
  Run(0.4f);
  EXPECT_TRUE(first.activeSelf()) << "shrinks for 0.45 s";
  Run(0.05f);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(screen.ComplimentPlaying());

  // 1.2 s after the first, a kill has one again, drawn afresh (across draws, not always the same).
  std::vector<engine::GameObject*> drawn;
  for (int kill = 0; kill < 12; ++kill) {
    screen.ShowCompliment();
    ASSERT_EQ(Shown(screen).size(), 1u) << "kill " << kill;
    drawn.push_back(Shown(screen)[0]);
    // 24 frames, the whole life of one compliment, so the next round starts with none playing.
    Run(1.2f);
    EXPECT_TRUE(Shown(screen).empty());
  }
  // The count of the first draw equals the total of 12 only if all the draws gave the same
  // compliment.
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn[0]), static_cast<long>(drawn.size()));
}

TEST_F(GameplayScreenTest, KillerCounterIsSetAtReleaseAndSwellsOnEveryDeath) {
  AddSurvivor();
  SurvivorDamageReceiver& doomed = AddSurvivor();
  GameplayScreen& screen = Create(CharacterType::Killer);
  engine::Text& counter = *screen.SurvivorsCountText();
  const std::string before = counter.text;
  AddSurvivor();  // joins during the start countdown: counted at the release
  screen.StartTimer()->StartTimer(0.5f);
  Run(0.25f);
  EXPECT_EQ(counter.text, before) << "not written before the killers are free";
  EXPECT_FALSE(screen.KillerContent()->activeSelf());
  // 0.7 s after the start of a 0.5 s countdown, so the release has happened and the counter has
  // been written.
  Run(0.45f);
  ASSERT_TRUE(screen.KillerContent()->activeSelf());
  // Read after all three additions, and includes any survivors the level registered itself.
  const int alive = Survivors().SDRCount();
  EXPECT_EQ(counter.text, std::to_string(alive));

  Run(0.5f);
  EXPECT_FLOAT_EQ(Scale(counter.gameObject()), 1.0f);
  Survivors().RemoveSurvivorDamageReceiver(doomed);
  // Checked before another frame runs: the text follows the registry at once, and only the
  // swelling takes time.
  EXPECT_EQ(counter.text, std::to_string(alive - 1));
  Run(0.2f);
  EXPECT_NEAR(Scale(counter.gameObject()), 1.25f, 1e-4f);
  // Two deaths in quick succession: the label still comes back to its own size.
  AddSurvivor();
  // This change comes while the label is still enlarged from the one before. A swell that took the
  // current 1.25 as its resting size would leave the label too big, which the check for 1.0 below
  // would catch.
  EXPECT_EQ(counter.text, std::to_string(alive));
  Run(0.4f);
  EXPECT_FLOAT_EQ(Scale(counter.gameObject()), 1.0f);
}

TEST_F(GameplayScreenTest, GoalBannerIsSlimAndGoneWithinTwoAndAHalfSeconds) {
  struct Case {
    CharacterType side;
    bool killer;
  };
  for (const Case c : {Case{CharacterType::Killer, true}, Case{CharacterType::Survivor, false}}) {
    GameplayScreen& screen = Create(c.side);
    engine::GameObject& banner = c.killer ? *screen.KillBanner() : *screen.SurviveBanner();
    engine::GameObject& content = c.killer ? *screen.KillerContent() : *screen.SurvivorContent();
    engine::GameObject& other = c.killer ? *screen.SurvivorContent() : *screen.KillerContent();
    screen.StartTimer()->StartTimer(0.1f);
    // Two frames end the countdown; the banner's times below count from here.
    Run(0.1f);
    ASSERT_TRUE(content.activeSelf());
    EXPECT_FALSE(other.activeSelf());
    // A strip across the top: at most an eighth of the screen's height even when swollen.
    const auto* rect = banner.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_LE(rect->sizeDelta().y * GameplayScreen::BannerPulseScale, 1920.0f / 16.0f);
    // Each pulse lasts 0.4 s and alternates between growing and shrinking: 1.1 at 0.4 s, 1.0 at
    // 0.8 s, and 1.1 again at 2.0 s, the end of the fifth. The banner is still there at 2.35 s and
    // gone at 2.4 s.
    Run(0.4f);
    EXPECT_NEAR(Scale(banner), 1.1f, 1e-4f);
    Run(0.4f);
    EXPECT_NEAR(Scale(banner), 1.0f, 1e-4f);
    Run(1.2f);
    EXPECT_NEAR(Scale(banner), 1.1f, 1e-4f) << "the 5th pulse ends enlarged";
    Run(0.35f);
    EXPECT_TRUE(banner.activeSelf());
    Run(0.05f);
    EXPECT_FALSE(banner.activeSelf());
    // Only the banner goes; the side's content stays for the rest of the match.
    EXPECT_TRUE(content.activeSelf());
    game.engine().Destroy(screen.gameObject());
  }
}

TEST_F(GameplayScreenTest, HintShowsWhenThePlayerMayFirstMoveAndATouchHidesIt) {
  // Survivor: at the start of the countdown; a touch during it hides the hint for good.
  GameplayScreen& survivor = Create(CharacterType::Survivor);
  survivor.StartTimer()->StartTimer(0.5f);
  EXPECT_TRUE(HintShown(survivor));
  Run(0.2f);
  Touch();
  EXPECT_FALSE(HintShown(survivor));
  // Reaches 0.7 s, past the end of the 0.5 s countdown.
  Run(0.5f);
  EXPECT_FALSE(HintShown(survivor)) << "the end of the countdown does not bring it back";
  game.engine().Destroy(survivor.gameObject());
  Frame();

  // Killer: only when the countdown ends, even after an earlier touch; the next touch hides it.
  GameplayScreen& killer = Create(CharacterType::Killer);
  killer.StartTimer()->StartTimer(0.5f);
  EXPECT_FALSE(HintShown(killer));
  Run(0.2f);
  // The killer's hint has not been shown yet, so this touch must not use it up.
  Touch();
  EXPECT_FALSE(HintShown(killer));
  Run(0.5f);
  EXPECT_TRUE(HintShown(killer));
  Run(1.0f);
  EXPECT_TRUE(HintShown(killer)) << "waits for a touch";
  Touch();
  EXPECT_FALSE(HintShown(killer));
}

}  // namespace
}  // namespace stonewall::testing
