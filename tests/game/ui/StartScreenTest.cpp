/*
 * Drives the start screen of the booted game from saved progress: the locked, newly unlocked and
 * open killer side, the survivor and shop buttons, and the animations around them. Boot writes the
 * saved level and the unlock flag, starts the game and stops as soon as the screen exists, so the
 * tests count their animation times from there. Taps go through the event system, and their
 * results are read from the states the game entered, the sounds playing and the transforms. Most
 * tests first wait 0.6 s for the buttons to reach full size, because a tap aims at the middle of
 * the current rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/data/SkinDataProvider.h"
#include "game/flow/Services.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/StartScreenState.h"
#include "game/support/GameHarness.h"
#include "game/ui/info/LevelProgressBar.h"
#include "game/ui/start/StartScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stonewall {
namespace {

using testing::GameHarness;

constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest whole frame, so 0.75 s gives 45 and 0.1 s gives 6. Plain truncation could
// lose a frame when the division lands just below a whole number.
int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

// The real game booted on saved progress of the given level, up to its first start screen.
class StartScreenTest : public ::testing::Test {
 protected:
  // Can be called repeatedly in one test. The screen pointer is cleared first because it points
  // into the old game, and that game is destroyed before its successor is built, so two never
  // exist at once.
  void Boot(int levelNumber, bool unlockShown) {
    screen = nullptr;
    game.reset();
    game = std::make_unique<GameHarness>();
    // Written after the harness exists and before Start, so that the game loads them. Boot(3,
    // false) stores level 3 in both LevelNumber and LevelCount, with no money and the unlock
    // animation not yet shown.
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":)" + std::to_string(levelNumber) +
                                                         R"(,"LevelCount":)" + std::to_string(levelNumber) + "}");
    engine::PlayerPrefs::SetString("OneTimeActions", std::string(R"({"KillerUnlockAnimationShowed":)") +
                                                         (unlockShown ? "true" : "false") + R"(,"GameClosed":false})");
    game->Start(0);
    // Steps one frame at a time and stops on the frame where the screen appears, at most ten
    // later. Running a fixed number instead would use up part of the animations the tests measure.
    for (int frame = 0; frame < 10 && !screen; ++frame) {
      game->Frames(1);
      screen = game->engine().FindObjectOfType<StartScreen>();
    }
    ASSERT_NE(screen, nullptr) << "no start screen after the level loaded";
  }

  // A tap at the middle of a button, through the event system like a finger.
  static void Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const glm::vec2 point = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    engine::EventSystem::Current().Pointer(engine::PointerPhase::Down, 0, point);
    engine::EventSystem::Current().Pointer(engine::PointerPhase::Up, 0, point);
  }

  // Each Boot makes a new harness, so the count covers the current game alone.
  int Entered(const std::string& state) const {
    const auto& states = game->statesEntered();
    return static_cast<int>(std::count(states.begin(), states.end(), state));
  }

  // Looks in the stored text rather than in the loaded object, which shows that the flag was
  // really saved and not merely set in memory.
  static bool UnlockFlagStored() {
    return engine::PlayerPrefs::GetString("OneTimeActions").find(R"("KillerUnlockAnimationShowed":true)") !=
           std::string::npos;
  }

  // A controller of the sound manager is playing the catalogue's click.
  static bool ClickIsPlaying() {
    // The click is recognised by its clip, so a controller that holds the clip but has stopped
    // playing does not count.
    const auto& click = Services::Container().Single<AudioDataProvider>()->GetAudioData(AudioDataType::ButtonClick);
    for (korva::AudioController* controller : korva::KorvaFW::AudioManager()->AudioControllers()) {
      const engine::AudioSource* source = controller->AudioSource();
      if (source && source->clip == click.audioClip && source->isPlaying()) return true;
    }
    return false;
  }

  // The parent of the button is the part that grows in, shakes and pulses, so the tests measure it
  // and not the button itself.
  engine::Transform& KillerContainer() const { return *screen->KillerButton()->transform().parent(); }

  std::unique_ptr<GameHarness> game;
  // Owned by the game's scene, not by the fixture, and valid only as long as that game and screen
  // live.
  StartScreen* screen = nullptr;
};

struct KillerSideCase {
  int levelNumber;
  bool unlockShown;
  bool lockShown;
  bool glossShown;
  bool killerWorks;
};

TEST_F(StartScreenTest, KillerSideFollowsTheSavedLevelAndTheUnlockFlag) {
  const KillerSideCase cases[] = {
      {2, false, true, false, false},  // locked: the press does nothing, nothing is saved
      {3, false, true, true, true},    // first time open: the lock is there to be taken away
      {4, true, false, true, true},    // open, and the animation was seen before
  };
  for (const KillerSideCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelNumber) + (c.unlockShown ? ", seen" : ", not seen"));
    Boot(c.levelNumber, c.unlockShown);
    EXPECT_EQ(screen->Lock()->activeSelf(), c.lockShown);
    EXPECT_EQ(screen->KillerGloss()->activeSelf(), c.glossShown);
    EXPECT_FALSE(screen->UnlockParticles()->activeSelf());
    // Level 2 gives false and levels 3 and 4 give true. In the level 3 case the flag was saved as
    // false, so finding it true right after Boot shows that the screen itself set and stored it.
    const bool unlocked = c.levelNumber >= StartScreen::KillerUnlockLevel;
    EXPECT_EQ(Services::Container().Single<SavedDataProvider>()->OneTimeActions()->KillerUnlockAnimationShowed, unlocked);
    EXPECT_EQ(UnlockFlagStored(), unlocked) << "the flag is saved as the animation starts, not after it";

    auto* skins = Services::Container().Single<SkinDataProvider>();
    EXPECT_EQ(screen->SurvivorButtonImage()->sprite, skins->GetPlayerSkinData(CharacterType::Survivor)->IconSprite);
    EXPECT_EQ(screen->KillerButtonImage()->sprite, skins->GetPlayerSkinData(CharacterType::Killer)->IconSprite);
    EXPECT_NE(screen->KillerButtonImage()->sprite, nullptr);
    EXPECT_EQ(screen->LevelProgressBar()->LevelText()->text, "Level " + std::to_string(c.levelNumber));

    game->Frames(Frames(0.6f));  // the buttons have grown in
    Tap(screen->KillerButton());
    // Longer than the quarter second the screen takes to close, so a working button has entered
    // its state by now.
    game->Frames(Frames(0.4f));
    EXPECT_EQ(Entered("InitializePlayerAsKiller"), c.killerWorks ? 1 : 0);
    if (!c.killerWorks) {
      // Compares addresses: the machine must still be in its own start screen state.
      EXPECT_EQ(game->stateMachine().CurrentState(), &game->stateMachine().GetState<StartScreenState>());
    }
    EXPECT_EQ(Entered("InitializePlayerAsSurvivor"), 0);
  }
}

TEST_F(StartScreenTest, ALockedKillerCardShakesAndPointsAtItsLevelWhenPressed) {
  Boot(2, false);
  game->Frames(Frames(0.6f));
  ASSERT_NE(screen->LockCaption(), nullptr);
  EXPECT_TRUE(screen->LockCaption()->activeInHierarchy());
  const auto* caption = screen->LockCaption()->GetComponent<engine::Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->text.find("level " + std::to_string(StartScreen::KillerUnlockLevel)), std::string::npos);
  // Taken once the card has grown in, as the place it must return to after each shake.
  const glm::vec2 rest = KillerContainer().gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
  // The second press shows that a shake starts again from the same rest position and leaves no
  // drift behind.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press == 0 ? "first press" : "a second press");
    Tap(screen->KillerButton());
    EXPECT_TRUE(ClickIsPlaying());
    float widest = 0.0f, captionPeak = 1.0f;
    for (int frame = 0; frame < Frames(StartScreen::LockedShakeDuration); ++frame) {
      game->Frames(1);
      // The card swings to both sides, so the distance counts without its sign. The offset is read
      // each frame because it is back near zero by the end.
      widest = std::max(widest, std::abs(screen->KillerCardShakeOffset()));
      captionPeak = std::max(captionPeak, screen->LockCaption()->transform().localScale().x);
    }
    // Asks for well under the full amplitude, since the frames need not fall on the widest point
    // of the swing.
    EXPECT_GT(widest, StartScreen::LockedShakeAmplitude * 0.4f) << "a visible shake";
    EXPECT_GT(captionPeak, 1.15f) << "the caption pops";
    game->Frames(Frames(0.3f));
    EXPECT_EQ(KillerContainer().gameObject().GetComponent<engine::RectTransform>()->anchoredPosition(), rest)
        << "back where it was";
    EXPECT_FLOAT_EQ(screen->LockCaption()->transform().localScale().x, 1.0f);
  }
  EXPECT_EQ(Entered("InitializePlayerAsKiller"), 0);
  EXPECT_EQ(game->stateMachine().CurrentState(), &game->stateMachine().GetState<StartScreenState>());
}

TEST_F(StartScreenTest, FirstUnlockShrinksAndFadesTheLockThenBurstsAndPulses) {
  Boot(3, false);
  engine::Transform& lock = screen->Lock()->transform();
  engine::CanvasGroup& lockGroup = *screen->LockCanvasGroup();

  // 45 frames, or 0.75 s: the card has finished growing while the lock has not started to shrink.
  game->Frames(Frames(0.75f));
  EXPECT_EQ(lock.localScale(), glm::vec3(1.0f)) << "the lock waits 0.8 s";
  EXPECT_FLOAT_EQ(lockGroup.alpha, 1.0f);
  EXPECT_EQ(KillerContainer().localScale(), glm::vec3(1.0f)) << "grown in after 0.5 s";

  game->Frames(Frames(0.25f));  // 1.0 s: half way
  EXPECT_GT(lock.localScale().x, 0.0f);
  EXPECT_LT(lock.localScale().x, 1.0f);
  EXPECT_GT(lockGroup.alpha, 0.0f);
  EXPECT_LT(lockGroup.alpha, 1.0f);
  EXPECT_FALSE(screen->UnlockParticles()->activeSelf());

  // Brings the time to 1.3 s. The lock, half way at 1 s after its wait of 0.8 s, must be gone,
  // with the particles on and the pulse under way.
  game->Frames(Frames(0.3f));  // 1.3 s
  EXPECT_EQ(lock.localScale(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(lockGroup.alpha, 0.0f);
  EXPECT_TRUE(screen->UnlockParticles()->activeSelf());
  EXPECT_GT(KillerContainer().localScale().x, 1.0f) << "the pulse has begun";

  float peak = 0.0f;
  // Another half second, up to 1.8 s, contains the top of the pulse and its return, so the peak is
  // followed frame by frame and the rest scale checked afterwards.
  for (int frame = 0; frame < Frames(0.5f); ++frame) {
    game->Frames(1);
    peak = std::max(peak, KillerContainer().localScale().x);
  }
  EXPECT_NEAR(peak, StartScreen::UnlockPulseScale, 0.02f);
  EXPECT_EQ(KillerContainer().localScale(), glm::vec3(1.0f)) << "out and back once";
}

TEST_F(StartScreenTest, SideButtonClicksShrinksTheContentAndEntersTheSetUpAfterAQuarterSecond) {
  // At level 3 with the flag already set, the killer side is open and no unlock animation mixes
  // with the closing one.
  Boot(3, true);
  game->Frames(Frames(0.6f));
  Tap(screen->SurvivorButton());
  EXPECT_TRUE(ClickIsPlaying());
  Tap(screen->SurvivorButton());  // a second press while closing asks for nothing more
  Tap(screen->KillerButton());

  // 0.2 s is still inside the quarter-second close, and the 0.1 s below carries it past the end.
  // The state is therefore shown to wait for the animation.
  game->Frames(Frames(0.2f));
  EXPECT_EQ(Entered("InitializePlayerAsSurvivor"), 0) << "still closing";
  for (const auto& part : screen->ContentToAnimate()) EXPECT_LT(part->transform().localScale().x, 1.0f);

  game->Frames(Frames(0.1f));
  // Exactly one entry although the survivor button was tapped twice and the killer button once:
  // the first press decides.
  EXPECT_EQ(Entered("InitializePlayerAsSurvivor"), 1);
  EXPECT_EQ(Entered("InitializePlayerAsKiller"), 0);
  EXPECT_EQ(game->statesEntered().back(), "GameLoopState");
}

TEST_F(StartScreenTest, ShopButtonClicksAndEntersTheShopAtOnce) {
  Boot(1, false);
  game->Frames(Frames(0.6f));
  Tap(screen->ShopButton());
  // No frame runs between the tap and this check, so the state must change within the button's own
  // handler.
  EXPECT_EQ(game->statesEntered().back(), "ShopScreenState") << "inside the tap";
  EXPECT_TRUE(ClickIsPlaying());
  for (const auto& part : screen->ContentToAnimate()) {
    EXPECT_EQ(part->transform().localScale(), glm::vec3(1.0f)) << "no close animation";
  }
}

}  // namespace
}  // namespace stonewall
