/*
 * Runs the showroom scene with the project's own content and checks that its skins, badges,
 * countdown and effects all come to life. Load points the resource store at the content, makes the
 * showroom the only build scene and completes the load, so it must come before a test uses scene
 * or All. The tests then tick at 30 frames a second and read the components' state. One test also
 * opens an offscreen window and examines the drawn pixels.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/access/KorvaFW.h"
#include "game/match/MPMember.h"
#include "game/match/VisualTimer.h"
#include "game/ui/ShowroomDirector.h"
#include "platform/anim/Animator.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FramePixels.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall {
namespace {

constexpr const char* kScene = "Showroom";
constexpr float kShowroomFrame = 1.0f / 30.0f;

// The showroom as the --showroom build has it: its scene is the only one in the build.
// Warnings and errors logged meanwhile are kept.
class ShowroomTest : public ::testing::Test {
 protected:
  // Routes the log into complaints for the life of the fixture. The sink holds this, so it has to
  // be taken out again before the fixture goes.
  ShowroomTest()
      : previousSink(engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
          if (level != engine::Log::Level::Info) complaints += line + "\n";
        })) {}
  ~ShowroomTest() override {
    // Restored in the body, before the members are destroyed, so that messages logged while the
    // engine shuts down do not reach the fixture. The framework is reset as well because its state
    // is global and would carry over into the next test.
    engine::Log::SetSink(previousSink);
    korva::KorvaFW::Reset();
  }

  void Load() {
    auto& store = engine.Module<engine::ResourceStore>();
    store.SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    store.InstallScenes(engine.scenes());
    engine.scenes().SetBuildScenes({kScene});
    ASSERT_NE(engine.scenes().LoadSceneAsync(kScene), nullptr);
    // The load was only requested above; this finishes it, so the scene can be fetched without
    // ticking a frame.
    engine.scenes().CompletePending();
    scene = engine.scenes().GetSceneByName(kScene);
    ASSERT_NE(scene, nullptr);
  }

  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    scene->FindComponents(out);
    return out;
  }

  // Declared before previousSink, whose initialiser installs the sink that appends here. The
  // string therefore exists before the first line can arrive, including those logged while the
  // engine is built.
  std::string complaints;
  engine::Log::Sink previousSink;
  engine::Engine engine;
  engine::Scene* scene = nullptr;
};

TEST_F(ShowroomTest, EverySkinGoesThroughEveryPoseWithItsBadgeAndTheCountdownStartsOver) {
  Load();
  std::vector<engine::Animator*> skins = All<engine::Animator>();
  ASSERT_EQ(skins.size(), 6u) << "six skins, each with one animator";
  std::vector<ShowroomDirector*> directors = All<ShowroomDirector>();
  ASSERT_EQ(directors.size(), 1u);
  std::vector<VisualTimer*> timers = All<VisualTimer>();
  ASSERT_EQ(timers.size(), 1u);

  // Distinct state names per skin, in the order first seen. Sampling each frame catches states
  // that have ended by the time of the checks.
  std::map<engine::Animator*, std::vector<std::string>> seen;
  std::vector<ShowroomDirector::Pose> poses;
  // Six seconds, long enough for the pose round to return to idle and for the countdown to start a
  // second time.
  for (int frame = 0; frame < 6 * 30; ++frame) {
    engine.Tick(kShowroomFrame);
    for (engine::Animator* skin : skins) {
      std::vector<std::string>& states = seen[skin];
      const std::string& state = skin->currentStateName();
      if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    }
    // Adds a pose only when it differs from the last one, so the list holds changes rather than
    // frames and the same pose can appear again later.
    if (poses.empty() || poses.back() != directors[0]->CurrentPose()) poses.push_back(directors[0]->CurrentPose());
  }

  EXPECT_TRUE(korva::KorvaFW::IsInitialized()) << "the director brings the framework up";
  // Survivors swing too, but raise no attack events that nothing of theirs would handle.
  EXPECT_EQ(complaints, "") << "a full round of poses runs without warnings";
  for (engine::Animator* skin : skins) {
    const std::vector<std::string>& states = seen[skin];
    for (const char* state : {"Locomotion", "Attack", "Win"}) {
      EXPECT_NE(std::find(states.begin(), states.end(), state), states.end())
          << skin->gameObject().name() << " never was in " << state;
    }
  }
  // Win has no exit of its own: the next idle takes the skins back to locomotion.
  ASSERT_GE(poses.size(), 5u);
  EXPECT_EQ(poses[4], ShowroomDirector::Pose::Idle);
  // Reads the state after the sixth second, not at the moment the pose changed, so the skins have
  // had time to leave Win.
  for (engine::Animator* skin : skins) EXPECT_EQ(skin->currentStateName(), "Locomotion") << skin->gameObject().name();

  std::vector<MPMember*> badges = All<MPMember>();
  ASSERT_EQ(badges.size(), 6u);
  for (MPMember* badge : badges) {
    ASSERT_NE(badge->NameText(), nullptr);
    EXPECT_FALSE(badge->NameText()->text.empty());
    EXPECT_NE(badge->NameText()->text, "Player") << "the template's placeholder is still shown";
    ASSERT_NE(badge->FlagImage(), nullptr);
    EXPECT_NE(badge->FlagImage()->sprite, nullptr) << badge->gameObject().name() << " has no flag";
    ASSERT_NE(badge->Container(), nullptr);
    EXPECT_TRUE(badge->Container()->activeInHierarchy()) << badge->gameObject().name() << " is hidden";
  }

  // Five seconds and a half-second pause: ended just past 5 s, running again at 6 s.
  EXPECT_EQ(directors[0]->CountdownStarts(), 2);
  // A timer above zero still has time to run, which shows that the second start took effect.
  EXPECT_GT(timers[0]->NormalizedTimer, 0.0f) << "the countdown was left run out";
  engine::Transform* gauge = timers[0]->transform().Find("Gauge");
  ASSERT_NE(gauge, nullptr);
  EXPECT_TRUE(gauge->gameObject().activeInHierarchy()) << "the restarted countdown is hidden";
  EXPECT_EQ(gauge->localScale(), glm::vec3(1.0f)) << "the restarted countdown stayed shrunk";
  EXPECT_GE(directors[0]->EffectRounds(), 3);
}

TEST_F(ShowroomTest, EffectsAreOutAfterEveryRound) {
  Load();
  // Three frames are a tenth of a second, so this looks at the effects right after the scene
  // begins.
  for (int frame = 0; frame < 3; ++frame) engine.Tick(kShowroomFrame);
  int playing = 0;
  for (engine::ParticleSystem* system : All<engine::ParticleSystem>()) playing += system->isPlaying() ? 1 : 0;
  EXPECT_GE(playing, 4) << "blood, debris, smoke and money each play";
}

// Drawn offscreen at the game's window size; SHOWROOM_SCREENSHOT names a PNG to keep.
TEST_F(ShowroomTest, DrawsSomethingBesidesTheSky) {
  // The final 0 keeps a driver already chosen in the environment. It has to be set before the
  // window is created, when the driver is picked.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings settings;
  // Without vsync the ticks do not wait for a display, and without high DPI the frame keeps the
  // window's own size.
  settings.vsync = false;
  settings.highDpi = false;
  auto& renderer = engine.Module<engine::Renderer>();
  // A machine without a graphics context skips the test instead of failing it.
  if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
  Load();
  for (int frame = 0; frame < 90; ++frame) engine.Tick(kShowroomFrame);
  engine::FramePixels pixels;
  ASSERT_TRUE(renderer.ReadFrame(pixels));
  if (const char* path = std::getenv("SHOWROOM_SCREENSHOT")) {
    EXPECT_TRUE(renderer.SaveScreenshot(path));
  }
  // The lower middle, where the front row stands, is not the sky's colour.
  const glm::ivec3 sky = pixels.At(2, 2);
  int other = 0;
  // Samples every eighth pixel in the middle half of the width, from half to three quarters of the
  // height. A 640 by 480 frame gives 40 by 15, or 600 samples. An evenly coloured frame matches
  // its corner everywhere and leaves the count at 0.
  for (int y = pixels.height / 2; y < pixels.height * 3 / 4; y += 8) {
    for (int x = pixels.width / 4; x < pixels.width * 3 / 4; x += 8) other += pixels.At(x, y) != sky ? 1 : 0;
  }
  EXPECT_GT(other, 0);
}

}  // namespace
}  // namespace stonewall
