/*
 * Plays small controllers written as JSON on the fixture's rig and checks the pose, the states and
 * the events they give. A test sets parameters or calls the animator directly, ticks the engine,
 * then reads the arm's pitch, the body's height and the logged events. Parameters act on the next
 * tick, so the order of set, tick and read matters. Event frames count from StartCounting, or from
 * the fixture's first frame where a test does not call it. Tests that add an animator for each
 * case remove it again before the next case, as the cases share one rig.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"

namespace engine::animtest {
namespace {

// Locomotion blends Idle (arm at 0), Run (arm at 60, body down to 0.8) and Sprint
// (arm at 90) by "Speed"; "Attack" swings once (a hit half way, the end on the
// last instant) and goes back; "Win" fades into Victory (arm at 90).
constexpr const char* kCombat = R"({
  "parameters": [
    {"name": "Speed", "type": "Float"},
    {"name": "Attack", "type": "Trigger"},
    {"name": "Win", "type": "Bool"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "curves": [
      {"path": "Body/ArmL", "property": "localEulerAngles", "keys": [[0, 0, 0, 0]]}]},
    {"name": "Run", "length": 0.5, "loop": true, "curves": [
      {"path": "Body/ArmL", "property": "localEulerAngles", "keys": [[0, 60, 0, 0]]},
      {"path": "Body", "property": "localPosition", "keys": [[0, 0, 0.8, 0]]}]},
    {"name": "Sprint", "length": 0.4, "loop": true, "curves": [
      {"path": "Body/ArmL", "property": "localEulerAngles", "keys": [[0, 90, 0, 0]]}]},
    {"name": "Swing", "length": 0.5, "curves": [
      {"path": "Body/ArmL", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.5, -80, 0, 0]]}],
     "events": [{"time": 0.5, "function": "EndAttackEvent"}, {"time": 0.25, "function": "HitEvent"}]},
    {"name": "Dance", "length": 1, "loop": true, "curves": [
      {"path": "Body/ArmL", "property": "localEulerAngles", "keys": [[0, 90, 0, 0]]}]}
  ],
  "states": [
    {"name": "Locomotion", "blendTree": {"parameter": "Speed", "children": [
      {"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}, {"clip": "Sprint", "threshold": 3}]}},
    {"name": "Attack", "clip": "Swing"},
    {"name": "Victory", "clip": "Dance"}
  ],
  "defaultState": "Locomotion",
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Attack", "to": "Locomotion", "hasExitTime": true, "exitTime": 1},
    {"from": "Locomotion", "to": "Victory", "conditions": [{"parameter": "Win"}], "duration": 0.2}
  ]
})";

using AnimatorTest = AnimatorFixture;

// The pitch of the normalised weighted sum of two pitches' quaternions (w is b's weight).
float BlendedPitch(float a, float b, float w) {
  // Half angles, because a turn by p about X is the quaternion with x = sin(p/2) and w = cos(p/2).
  // The sum is not normalised here: scaling both arguments of atan2 by one length leaves the angle
  // as it is. For 0 and 60 at weight 0.25 this gives atan2(0.125, 0.9665) = 7.37, doubled 14.74
  // degrees, a little less than the 15 of a plain mix of the angles.
  const float ha = glm::radians(a) / 2.0f, hb = glm::radians(b) / 2.0f;
  return glm::degrees(
      2.0f * std::atan2((1.0f - w) * std::sin(ha) + w * std::sin(hb), (1.0f - w) * std::cos(ha) + w * std::cos(hb)));
}

// One animator runs through all the speeds, so each case also shows that the blend follows a
// changed parameter on the very next frame, with nothing left over from the case before.
TEST_F(AnimatorTest, BlendTreeMixesClipsByTheFloatParameter) {
  Animator& animator = Animate(kCombat);
  struct Case {
    float speed;
    float armPitch;
    float bodyHeight;  // Idle and Sprint leave the body at rest (1)
  };
  // The weights come from the two thresholds around the speed: 2 lies half way from 1 (Run) to 3
  // (Sprint), so the arm is at (60 + 90) / 2 = 75 and the body at (0.8 + 1) / 2 = 0.9. Speeds
  // outside the range, 7 and -1, hold the last or first clip. At equal weights the quaternion
  // blend is the plain mean of the angles; at 0.25 it is not, hence BlendedPitch.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},  {0.5f, 30.0f, 0.9f}, {1.0f, 60.0f, 0.8f}, {2.0f, 75.0f, 0.9f},
      {3.0f, 90.0f, 1.0f}, {7.0f, 90.0f, 1.0f}, {-1.0f, 0.0f, 1.0f}, {0.25f, BlendedPitch(0.0f, 60.0f, 0.25f), 0.95f},
  };
  const int speed = Animator::StringToHash("Speed");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    animator.SetFloat(speed, c.speed);
    EXPECT_EQ(animator.GetFloat("Speed"), c.speed);
    Frame();
    EXPECT_NEAR(ArmPitch(), c.armPitch, 1e-3f);
    EXPECT_NEAR(body.transform().localPosition().y, c.bodyHeight, 1e-5f);
    EXPECT_EQ(arm.transform().localPosition(), glm::vec3(-0.5f, 0.0f, 0.0f));  // not animated: untouched
  }
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  EXPECT_TRUE(TakeEvents().empty());
}

// Follows a trigger through its life: set, taken by a transition, kept while none can take it, and
// reset by hand. Each part starts from the state that the part before it left.
TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  Animator& animator = Animate(kCombat);
  Frame();
  animator.SetTrigger("Attack");
  EXPECT_TRUE(animator.GetBool("Attack"));
  EXPECT_TRUE(animator.IsInState("Locomotion"));  // nothing moves until the animator's turn in the frame
  Frame();
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_FALSE(animator.GetBool("Attack"));
  // The frame that takes the transition also plays the new state for its whole 0.1 s: 0.1 / 0.5 =
  // 0.2 of the swing, and 0.2 of the way to -80 is -16.
  EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(ArmPitch(), -16.0f, 1e-3f);
  Frames(4);  // the swing ends on this frame's last instant: back to Locomotion, not into another swing
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  Frames(5);
  EXPECT_TRUE(animator.IsInState("Locomotion"));
  // The hit and the end of the one swing. Five more frames in Locomotion have added none.
  EXPECT_EQ(TakeEvents().size(), 2u);

  // A trigger no transition can take yet stays set: fired during the swing, it starts the next one.
  animator.SetTrigger("Attack");
  Frame();
  animator.SetTrigger("Attack");
  // These four frames bring the swing to 0.5 s. It ends and the waiting trigger starts the next
  // one within the same frame, with no time left to play, so the new swing stands at 0 and the
  // trigger is used up.
  Frames(4);
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_NEAR(animator.normalizedTime(), 0.0f, 1e-5f);
  EXPECT_FALSE(animator.GetBool("Attack"));
  // Reset, it starts nothing.
  Frames(5);
  animator.SetTrigger("Attack");
  animator.ResetTrigger(Animator::StringToHash("Attack"));
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Locomotion"));
}

// Checks at which frame each event comes, for several frame lengths and playback speeds. The clip
// lists EndAttackEvent before HitEvent, so the expected order also shows that events fire by their
// time and not by their place in the file.
TEST_F(AnimatorTest, SwingEventsFireInOrderOncePerSwing) {
  struct Case {
    const char* what;
    float playbackSpeed;
    float frame;
    std::vector<std::string> expected;  // of the first swing, triggered before frame 2
  };
  // Frame 1 is spent in Locomotion, so the swing's n-th frame is frame n + 1. With 0.1 s the hit
  // at 0.25 s falls in the third swing frame, frame 4. At half speed a frame of 0.03 s moves the
  // clip by 0.015 s: 0.25 / 0.015 = 16.7 makes it the 17th, frame 18, and 0.5 / 0.015 = 33.3 the
  // 34th, frame 35.
  const Case cases[] = {
      {"frames of 0.1 s", 1.0f, 0.1f, {"HitEvent@4:Attack", "EndAttackEvent@6:Attack"}},
      {"playback speed 2", 2.0f, 0.1f, {"HitEvent@3:Attack", "EndAttackEvent@4:Attack"}},
      {"one frame past the whole swing", 1.0f, 1.0f, {"HitEvent@2:Attack", "EndAttackEvent@2:Attack"}},
      {"short frames at half speed", 0.5f, 0.03f, {"HitEvent@18:Attack", "EndAttackEvent@35:Attack"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCounting();
    Animator& animator = Animate(kCombat);
    animator.speed = c.playbackSpeed;
    Frame(c.frame);
    for (int swing = 0; swing < 3; ++swing) {
      animator.SetTrigger("Attack");
      int frames = 0;
      // The state is still Locomotion before the first frame, so the frame has to run before the
      // test of the loop. With frames of 1 s the whole swing starts and ends inside that single
      // call. The count stops the loop if the animator never comes back.
      do {
        Frame(c.frame);
      } while (!animator.IsInState("Locomotion") && ++frames < 100);
      const std::vector<std::string> got = TakeEvents();
      if (swing == 0) {
        EXPECT_EQ(got, c.expected);
      } else {
        // Later swings start at other frame numbers, so only the names before the '@' are
        // compared. The size is asserted first because the next lines index into the list.
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].substr(0, got[0].find('@')), "HitEvent");
        EXPECT_EQ(got[1].substr(0, got[1].find('@')), "EndAttackEvent");
      }
      Frames(3, c.frame);
      EXPECT_TRUE(TakeEvents().empty());
    }
    // The next case adds its own animator to the same rig, and EventRecorder finds the animator
    // with GetComponent, so this one has to go first. Disabling takes it out of the system at
    // once; the frame follows the Destroy before a new one is added.
    animator.SetEnabled(false);
    Destroy(&animator);
    Frame();
  }
}

// With poses not shown (a run that draws nothing) the rig is not written frame by
// frame, yet events come at the same frames and their receivers see the rig as the
// frames before would have left it: mid-run, mid-swing, and at the swing's end.
TEST_F(AnimatorTest, WithoutPosesShownEventsSeeTheRigAsTheFramesBeforeLeftIt) {
  struct Seen {
    std::vector<std::string> events;
    std::vector<float> pitches;  // the arm's, as each event came
    std::vector<float> bodyHeights;
  };
  // Plays one fixed script and returns what the event receiver saw. The pose is put back to rest
  // and the frame count restarted first, so that the two runs differ in nothing but whether poses
  // are shown.
  auto play = [this](bool shown) {
    AnimationSystem::Current().SetPosesShown(shown);
    arm.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    StartCounting();
    Animator& animator = Animate(kCombat);
    Seen seen;
    // The rig is sampled inside the callback, since what it looks like at that moment is what the
    // two runs must agree on. The callback holds a reference to the local result and is cleared
    // before the function returns.
    rig.GetComponent<EventRecorder>()->onEvent = [this, &seen](const std::string&) {
      seen.pitches.push_back(ArmPitch());
      seen.bodyHeights.push_back(body.transform().localPosition().y);
    };
    animator.SetFloat("Speed", 0.5f);
    Frames(3);
    // At speed 0.5 the shown run would have the arm at 30 degrees by now, so a pitch of 0 proves
    // that the frames wrote nothing.
    if (!shown) {
      EXPECT_NEAR(ArmPitch(), 0.0f, 1e-4f) << "nothing written while it runs";
    }
    for (int swing = 0; swing < 2; ++swing) {
      animator.SetTrigger("Attack");
      // The swing takes five of the eight frames. The other three run in Locomotion, so the second
      // swing starts from there again.
      Frames(8);
      animator.SetFloat("Speed", 2.0f);
    }
    seen.events = TakeEvents();
    rig.GetComponent<EventRecorder>()->onEvent = nullptr;
    animator.SetEnabled(false);
    Destroy(&animator);
    Frame();
    return seen;
  };
  const Seen shown = play(true);
  const Seen hidden = play(false);
  // Put back before the assertions, which can leave the test early.
  AnimationSystem::Current().SetPosesShown(true);
  // Two swings with two events each. This also guards the indexing below, where the scope's label
  // and the last check use the shown run's entries.
  ASSERT_EQ(shown.events.size(), 4u);
  EXPECT_EQ(hidden.events, shown.events);
  ASSERT_EQ(hidden.pitches.size(), shown.pitches.size());
  for (std::size_t i = 0; i < shown.pitches.size(); ++i) {
    SCOPED_TRACE(shown.events[i]);
    EXPECT_NEAR(hidden.pitches[i], shown.pitches[i], 1e-3f);
    EXPECT_NEAR(hidden.bodyHeights[i], shown.bodyHeights[i], 1e-5f);
  }
  EXPECT_GT(std::abs(shown.pitches[0]), 1.0f) << "the swing had moved the arm when it hit";
}

// The clip's length is no multiple of the frame, so the loop's end falls inside a frame and the
// time left over has to carry into the next loop. The events are again listed out of order.
TEST_F(AnimatorTest, LoopingClipRaisesItsEventsEveryLoop) {
  constexpr const char* kWalk = R"({
    "clips": [{"name": "Walk", "length": 0.32, "loop": true,
      "curves": [{"path": "Body", "property": "localPosition", "keys": [[0, 0, 1, 0], [0.16, 0, 1.2, 0], [0.32, 0, 1, 0]]}],
      "events": [{"time": 0.15, "function": "Mid"}, {"time": 0.32, "function": "End"}, {"time": 0, "function": "Start"}]}],
    "states": [{"name": "Walk", "clip": "Walk"}],
    "defaultState": "Walk"})";
  struct Case {
    const char* what;
    int frames;
    float frame;
    std::vector<std::string> expected;
  };
  // Loops begin at 0, 0.32, 0.64 and 0.96 s. At 0.32 s, in frame 4, one loop's End and the next
  // one's Start share an instant, and End comes first. The Mid events fall at 0.15, 0.47, 0.79 and
  // 1.11 s, so in frames 2, 5, 8 and 12. A single frame of 1.2 s must raise the same eleven events
  // in the same order.
  const Case cases[] = {
      {"frames of 0.1 s",
       12,
       0.1f,
       {"Start@1:Walk", "Mid@2:Walk", "End@4:Walk", "Start@4:Walk", "Mid@5:Walk", "End@7:Walk", "Start@7:Walk",
        "Mid@8:Walk", "End@10:Walk", "Start@10:Walk", "Mid@12:Walk"}},
      {"one long frame",
       1,
       1.2f,
       {"Start@1:Walk", "Mid@1:Walk", "End@1:Walk", "Start@1:Walk", "Mid@1:Walk", "End@1:Walk", "Start@1:Walk",
        "Mid@1:Walk", "End@1:Walk", "Start@1:Walk", "Mid@1:Walk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCounting();
    Animator& animator = Animate(kWalk);
    Frames(c.frames, c.frame);
    const std::vector<std::string> got = TakeEvents();
    EXPECT_EQ(got, c.expected);
    // The time is not wrapped at each loop: 1.2 / 0.32 = 3.75 means three whole loops and three
    // quarters of the fourth. There the body is half way down from 1.2 to 1.
    EXPECT_NEAR(animator.normalizedTime(), 1.2f / 0.32f, 1e-4f);
    EXPECT_NEAR(body.transform().localPosition().y, 1.1f, 1e-4f);  // 0.24 s into the fourth loop
    animator.SetEnabled(false);
    Destroy(&animator);
    Frame();
  }
}

// Three ways to halt a swing are held to the same rule: the state and its time stay frozen, no
// event fires, and playback resumes from that point.
TEST_F(AnimatorTest, StoppedAnimatorNeitherMovesNorFires) {
  enum class Stop { Disable, Deactivate, ZeroSpeed };
  for (Stop stop : {Stop::Disable, Stop::Deactivate, Stop::ZeroSpeed}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Animator& animator = Animate(kCombat);
    animator.SetTrigger("Attack");
    Frame();  // 0.2 into the swing
    const float pitch = ArmPitch();
    switch (stop) {
      case Stop::Disable:
        animator.SetEnabled(false);
        break;
      case Stop::Deactivate:
        rig.SetActive(false);
        break;
      case Stop::ZeroSpeed:
        animator.speed = 0.0f;
        break;
    }
    // Moves the arm away from the pose the animator last wrote, so that any later write would
    // show.
    arm.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Frames(10);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-6f);
    // With speed zero the animator is still enabled, so the pose is not checked in that case.
    if (stop != Stop::ZeroSpeed) {
      EXPECT_EQ(ArmPitch(), 0.0f);  // a stopped animator writes nothing either
    }
    // Started again, it carries on from where it stopped.
    switch (stop) {
      case Stop::Disable:
        animator.SetEnabled(true);
        break;
      case Stop::Deactivate:
        rig.SetActive(true);
        break;
      case Stop::ZeroSpeed:
        animator.speed = 1.0f;
        break;
    }
    Frame();
    // One more frame takes the swing from 0.1 s to 0.2 s, and the arm from -16 to -32 degrees. Had
    // the ten halted frames counted, the swing would be long over.
    EXPECT_NEAR(ArmPitch(), pitch * 2.0f, 1e-3f);
    Frame();
    EXPECT_EQ(TakeEvents().size(), 1u);  // the hit, at 0.25 s
    animator.SetEnabled(false);
    Destroy(&animator);
    Frame();
  }
}

// Runs one fade started by a condition and one started from code, then cuts the second short. The
// steps depend on each other, and the event's frame number counts the single frames from the start
// of the test.
TEST_F(AnimatorTest, CrossFadeBlendsTheTwoStates) {
  Animator& animator = Animate(kCombat);
  Frame();
  animator.SetBool("Win", true);
  Frame();  // half of the 0.2 s fade
  EXPECT_TRUE(animator.isInTransition());
  EXPECT_EQ(animator.currentStateName(), "Locomotion");
  EXPECT_EQ(animator.nextStateName(), "Victory");
  // Speed is 0, so Locomotion holds the arm at 0, and half way to Victory's 90 is 45. Until the
  // fade is over, the state being left is still the current one.
  EXPECT_NEAR(ArmPitch(), 45.0f, 1e-3f);
  EXPECT_NEAR(body.transform().localPosition().y, 1.0f, 1e-6f);
  Frame();
  EXPECT_FALSE(animator.isInTransition());
  EXPECT_TRUE(animator.IsInState("Victory"));
  EXPECT_EQ(animator.nextStateName(), "");
  EXPECT_NEAR(ArmPitch(), 90.0f, 1e-3f);
  EXPECT_TRUE(animator.GetBool("Win"));  // bools are not consumed

  // From code: a fade, and a jump that ends it.
  animator.CrossFade("Locomotion", 0.4f);
  Frame();
  // A quarter into the fade: the rotations' normalised weighted sum.
  EXPECT_NEAR(ArmPitch(), BlendedPitch(90.0f, 0.0f, 0.25f), 1e-3f);
  // The second argument is a fraction of the clip, not seconds: 0.5 starts the swing at 0.25 s.
  // The jump drops the fade at once, before any frame runs. The next frame adds 0.1 s, which gives
  // 0.35 / 0.5 = 0.7, and 0.7 of -80 is -56.
  animator.Play("Attack", 0.5f);
  EXPECT_FALSE(animator.isInTransition());
  Frame();  // the hit at 0.5 fires as the jump lands on it
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"HitEvent@5:Attack"}));
  EXPECT_NEAR(animator.normalizedTime(), 0.7f, 1e-5f);
  EXPECT_NEAR(ArmPitch(), -56.0f, 1e-3f);
}

// Each receiver acts in the middle of a frame long enough for the whole swing, so the rest of that
// frame must obey what the receiver just did.
TEST_F(AnimatorTest, EventReceiversMayStopOrRedirectPlayback) {
  Animator& animator = Animate(kCombat);
  auto& recorder = *rig.GetComponent<EventRecorder>();
  struct Case {
    const char* what;
    std::function<void(const std::string&)> onHit;
    std::vector<std::string> expected;
    const char* stateAfter;
  };
  // After the disabling or the jump, EndAttackEvent no longer comes, though the frame reaches far
  // past it. In the last case the hits are at 0.25 and 0.75 s and the ends at 0.5 and 1 s. The
  // second hit sets the trigger again, so a third swing begins on the last instant, which is why
  // the state is Attack and not Locomotion.
  const Case cases[] = {
      {"disables the animator",
       [&](const std::string&) { animator.SetEnabled(false); },
       {"HitEvent@1:Attack"},
       "Attack"},
      {"jumps to another state",
       [&](const std::string&) { animator.Play("Victory"); },
       {"HitEvent@1:Attack"},
       "Victory"},
      // The trigger restarts the swing as it ends, with the frame's time left over: a second swing.
      {"fires a trigger",
       [&](const std::string&) { animator.SetTrigger("Attack"); },
       {"HitEvent@1:Attack", "EndAttackEvent@1:Attack", "HitEvent@1:Attack", "EndAttackEvent@1:Attack"},
       "Attack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the case before did: it may have left the animator disabled or in another state.
    // The frame in Locomotion runs before the callback is set and the count starts.
    animator.SetEnabled(true);
    animator.Play("Locomotion");
    Frame();
    recorder.onEvent = [&](const std::string& function) {
      if (function == "HitEvent") c.onHit(function);
    };
    animator.SetTrigger("Attack");
    StartCounting();
    Frame(1.0f);
    const std::vector<std::string> got = TakeEvents();
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(animator.currentStateName(), c.stateAfter);
    recorder.onEvent = nullptr;
  }
}

// Covers access by name and by id, then calls that do not fit the controller: each is ignored and
// logged, and none changes a real parameter.
TEST_F(AnimatorTest, ParametersByNameAndIdWithFaultsLogged) {
  std::vector<std::string> warnings;
  // SetSink hands back the sink it replaces, which the last line of the test sets again. Only
  // warnings are collected, so messages of other levels do not disturb the counts.
  const Log::Sink previous = Log::SetSink([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Warning) warnings.push_back(line);
  });
  Animator& animator = Animate(kCombat);
  EXPECT_TRUE(animator.HasParameter("Speed"));
  EXPECT_FALSE(animator.HasParameter("speed"));
  animator.SetFloat("Speed", 0.75f);
  EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 0.75f);
  animator.SetBool(Animator::StringToHash("Win"), true);
  EXPECT_TRUE(animator.GetBool("Win"));
  EXPECT_TRUE(warnings.empty());

  animator.SetFloat("speed", 2.0f);  // no such parameter
  animator.SetFloat("Win", 2.0f);    // a bool
  animator.SetTrigger("Speed");      // a float
  animator.SetFloat(12345, 1.0f);
  // A failed read gives 0. It counts as the same fault as the failed write above, so this read and
  // the next write add no warning and the total stays at four.
  EXPECT_EQ(animator.GetFloat("speed"), 0.0f);  // logged once only, however often it is asked for
  animator.SetFloat("speed", 3.0f);
  EXPECT_EQ(animator.GetFloat("Speed"), 0.75f);
  EXPECT_TRUE(animator.GetBool("Win"));
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("no parameter 'speed'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("'Win' is a bool, not a float"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("'Speed' is a float, not a trigger"), std::string::npos) << warnings[2];
  EXPECT_NE(warnings[3].find("no parameter with id 12345"), std::string::npos) << warnings[3];

  // Without a controller an animator holds nothing and does nothing.
  warnings.clear();
  // The same calls that would be faults on a controller without these parameters are silent here,
  // as there is no controller to check them against.
  Animator& bare = GameObject::Create("Bare", &scene).AddComponent<Animator>();
  bare.SetFloat("Speed", 1.0f);
  bare.SetTrigger("Attack");
  bare.Play("Attack");
  Frame();
  EXPECT_EQ(bare.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(bare.currentStateName(), "");
  EXPECT_TRUE(warnings.empty());
  Log::SetSink(previous);
}

// One clip holds a curve for a child that the rig lacks and an event that its receiver turns down.
// Each gives one warning, while the other curve and the other event work as usual.
TEST_F(AnimatorTest, AnUnhandledEventIsLoggedAndMissingChildrenAreSkipped) {
  std::vector<std::string> warnings;
  const Log::Sink previous = Log::SetSink([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Warning) warnings.push_back(line);
  });
  Animator& animator = Animate(R"({
    "clips": [{"name": "Poke", "length": 0.1, "curves": [
      {"path": "Body/ArmR", "property": "localScale", "keys": [[0, 2, 2, 2]]},
      {"path": "", "property": "localScale", "keys": [[0, 3, 3, 3]]}],
      "events": [{"time": 0.05, "function": "Unknown"}, {"time": 0.05, "function": "Known"}]}],
    "states": [{"name": "Poke", "clip": "Poke"}],
    "defaultState": "Poke"})");
  Frame();
  EXPECT_EQ(rig.transform().localScale(), glm::vec3(3.0f));  // "" is the animator's own object
  // The recorder logs an event before it answers, so "Unknown" is in the list although it counts
  // as unhandled. Both events are at 0.05 s and come in the order of the clip.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Unknown@1:Poke", "Known@1:Poke"}));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no child 'Body/ArmR'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("nothing handles the animation event 'Unknown'"), std::string::npos) << warnings[1];
  // The clip does not loop and ends with this frame, but no transition leads away, so the state
  // stays.
  EXPECT_TRUE(animator.IsInState("Poke"));
  Log::SetSink(previous);
}

// The count follows SetEnabled and AddComponent at once, with no frame between. An animator
// without a controller counts too. After a Destroy the count is read only once a frame has run.
TEST_F(AnimatorTest, TheSystemPlaysEnabledAnimatorsOnly) {
  Animator& animator = Animate(kCombat);
  AnimationSystem& system = AnimationSystem::Current();
  EXPECT_EQ(system.count(), 1u);
  animator.SetEnabled(false);
  EXPECT_EQ(system.count(), 0u);
  animator.SetEnabled(true);
  GameObject& other = GameObject::Create("Other", &scene);
  other.AddComponent<Animator>();
  EXPECT_EQ(system.count(), 2u);
  Destroy(&other);
  Frame();
  EXPECT_EQ(system.count(), 1u);
}

}  // namespace
}  // namespace engine::animtest
