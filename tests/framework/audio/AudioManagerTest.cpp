/*
 * Exercises the pool of audio controllers behind AudioManager, using real engine objects and a
 * simulated clock. Each test first calls Initialize, which fills the pool, then sends sounds
 * through PlayAudio and uses the returned ID to find the controller that took the sound. A sound's
 * end comes only from ticking the engine, so sounds played without a tick between them overlap.
 * The order in which AudioControllers lists the pool matters throughout, because a new sound goes
 * to the first idle entry.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <set>

#include "../FrameworkTestKit.h"
#include "framework/access/FrameworkError.h"
#include "framework/audio/SimpleAudioData.h"

namespace korva::fwtest {
namespace {

// Builds a manager that is wired but not initialized, so a test can still change
// startAudioControllerCount before the pool is created. The two sounds differ in length, 0.3 s
// against 10 s, so a short run ends one and leaves the other playing.
class AudioManagerTest : public FrameworkTest {
 protected:
  AudioManagerTest() {
    manager.audioControllerPrefab = AudioControllerPrefab();
    manager.sourceParent.Reset(&sounds);
    shortSound.audioClip = ClipOf(0.3f);
    longSound.audioClip = ClipOf(10.0f);
    longSound.volume = 0.4f;
  }

  // IDs in pool order. Tests compare positions in this list with what PlayAudio returns, so the
  // order must be kept and not sorted.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (AudioController* controller : manager.AudioControllers()) ids.push_back(controller->ID());
    return ids;
  }
  // Advances in steps of 0.1 s. The small margin absorbs float rounding in the summed time:
  // Run(0.3f) must tick at 0, 0.1 and 0.2 and then stop, where a sum just under 0.3 would
  // otherwise add a fourth tick.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) engine.Tick(0.1f);
  }

  // The references are bound in declaration order: sounds needs the framework's transform and
  // manager needs the framework object, so framework has to stay first.
  engine::GameObject& framework = engine::GameObject::Create("Framework");
  engine::GameObject& sounds = engine::GameObject::Create("Sounds", framework.transform());
  AudioManager& manager = framework.AddComponent<AudioManager>();
  SimpleAudioData shortSound;
  SimpleAudioData longSound;
};

TEST_F(AudioManagerTest, StartsWithFiveIdleControllersUnderTheSourceParent) {
  manager.Initialize();
  const std::vector<int> ids = Ids();
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(sounds.children().size(), 5u);
  for (AudioController* controller : manager.AudioControllers()) {
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_EQ(controller->gameObject().parent(), &sounds);
    EXPECT_TRUE(controller->gameObject().activeInHierarchy());
    EXPECT_EQ(controller->AudioSource(), controller->gameObject().GetComponent<engine::AudioSource>());
    EXPECT_EQ(manager.GetAudioController(controller->ID()), controller);
  }
  // A set drops duplicates, so a size of five proves the IDs are distinct.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 5u);
  EXPECT_EQ(manager.PlayAudio(shortSound), ids[0]);
}

TEST_F(AudioManagerTest, OverlappingSoundsGrowTheSetAndLaterSoundsPreferTheEarliestFreeController) {
  manager.Initialize();
  const std::vector<int> first = Ids();
  std::vector<int> played;
  // Sounds 0 and 1 are short and 2 to 5 are long. No tick happens in the loop, so a controller
  // must count as busy from the moment it is given a sound; otherwise several calls would return
  // the same ID.
  for (int i = 0; i < 6; ++i) played.push_back(manager.PlayAudio(i < 2 ? shortSound : longSound));
  // Same frame, all different; the sixth needed a new controller.
  EXPECT_EQ(std::set<int>(played.begin(), played.end()).size(), 6u);
  const std::vector<int> grown = Ids();
  ASSERT_EQ(grown.size(), 6u);
  EXPECT_EQ(played.back(), grown[5]);
  EXPECT_EQ(sounds.children().size(), 6u);

  Run(0.3f);  // the two short sounds are over
  EXPECT_EQ(manager.PlayAudio(longSound), first[0]);
  EXPECT_EQ(manager.PlayAudio(longSound), first[1]);
  // The first two controllers have just been taken again and the other four still hold 10 s
  // sounds, so nothing is idle and a seventh controller has to be made.
  const int grownAgain = manager.PlayAudio(longSound);
  ASSERT_EQ(Ids().size(), 7u);  // never shrinks
  EXPECT_EQ(grownAgain, Ids()[6]);
}

TEST_F(AudioManagerTest, AFinishedSoundFreesItsController) {
  manager.startAudioControllerCount = 2;
  manager.Initialize();
  const std::vector<int> ids = Ids();
  EXPECT_EQ(manager.PlayAudio(longSound), ids[0]);
  EXPECT_EQ(manager.PlayAudio(shortSound), ids[1]);
  // Two ticks bring the 0.3 s sound to 0.2 s, still playing; the third tick below ends it. The
  // long sound keeps ids[0] busy, so the next sound must reuse ids[1].
  Run(0.2f);
  EXPECT_TRUE(manager.GetAudioController(ids[1])->IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(manager.GetAudioController(ids[1])->IsPlaying());
  EXPECT_EQ(manager.PlayAudio(shortSound), ids[1]);
  EXPECT_EQ(Ids().size(), 2u);
}

TEST_F(AudioManagerTest, PlayingAppliesTheSoundsClipAndVolumeOnly) {
  manager.Initialize();
  AudioController& controller = *manager.GetAudioController(manager.PlayAudio(longSound));
  engine::AudioSource& source = *controller.AudioSource();
  EXPECT_EQ(source.clip, longSound.audioClip);
  EXPECT_FLOAT_EQ(source.volume(), 0.4f);
  EXPECT_TRUE(controller.IsPlaying());

  // Muting comes before the next sound is played, so the check at the end shows that PlayAudio
  // leaves an existing mute in place.
  manager.MuteAll(true);
  SimpleAudioData plain;  // no volume given: full volume
  plain.audioClip = ClipOf(1.0f);
  engine::AudioSource& next = *manager.GetAudioController(manager.PlayAudio(plain))->AudioSource();
  EXPECT_FLOAT_EQ(next.volume(), 1.0f);
  EXPECT_TRUE(next.mute());  // the mute flag is the source's, untouched by the sound
}

TEST_F(AudioManagerTest, MuteAndStopReachEveryController) {
  manager.Initialize();
  manager.PlayAudio(longSound);
  const int second = manager.PlayAudio(longSound);
  manager.MuteAll(true);
  for (AudioController* controller : manager.AudioControllers()) EXPECT_TRUE(controller->AudioSource()->mute());
  manager.MuteAll(false);
  // Only the first two controllers were given sounds, so index 3 shows that muting covers idle
  // controllers too.
  EXPECT_FALSE(manager.AudioControllers()[3]->AudioSource()->mute());

  manager.StopPlaying(second);
  EXPECT_TRUE(manager.AudioControllers()[0]->IsPlaying());
  EXPECT_FALSE(manager.GetAudioController(second)->IsPlaying());
  manager.StopPlayingAll();
  for (AudioController* controller : manager.AudioControllers()) EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(AudioManagerTest, AnUnknownIdFailsWithItsNumber) {
  manager.Initialize();
  // One ID lies far above the newest one and one is negative, so both sides of the used range are
  // tried.
  for (int unknown : {Ids().back() + 1000, -3}) {
    const std::string expected = "AudioController with " + std::to_string(unknown) + " ID is not found";
    // The unary plus turns each lambda into a plain function pointer. Without it the two lambdas
    // have different types and the braced list has no common element type to loop over.
    for (auto call : {+[](AudioManager& m, int id) { m.StopPlaying(id); },
                      +[](AudioManager& m, int id) { m.GetAudioController(id); }}) {
      try {
        call(manager, unknown);
        ADD_FAILURE() << "no error for " << unknown;
      } catch (const FrameworkError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
      }
    }
  }
}

// Initialize runs twice on the same manager here, and the pool stays empty both times. The first
// sound then creates the single controller it needs.
TEST_F(AudioManagerTest, AStartCountOfZeroOrLessCreatesNothingUntilASoundAsks) {
  for (int count : {0, -2}) {
    manager.startAudioControllerCount = count;
    manager.Initialize();
    EXPECT_TRUE(Ids().empty()) << count;
  }
  const int id = manager.PlayAudio(shortSound);
  EXPECT_EQ(Ids(), (std::vector<int>{id}));
}

}  // namespace
}  // namespace korva::fwtest
