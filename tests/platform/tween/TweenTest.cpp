/*
 * Checks what tweens write frame by frame: start value, easing, delay, loops, completion, and
 * their place within a frame. The tests make tweens through Tweens, step the fixture's 0.1 s
 * frames and compare the value with start + (end - start) * ease(share of the duration). The start
 * is read when a tween begins to run, not when it is made, so some tests change the value in
 * between. Probes and logged callbacks show when tweens move relative to Update and LateUpdate,
 * and in which order they complete.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "TweenFixture.h"
#include "platform/core/Component.h"

namespace engine::tweentest {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, ScaleTweenRunsForItsDurationWithTheDefaultEase) {
  GameObject& box = Object("Box");
  // The axes travel 2, 4 and 0, so each must be eased over its own distance and z must not drift.
  Tween& tween = Tweens::ToScale(box.transform(), glm::vec3(3.0f, 5.0f, 1.0f), 0.4f).OnComplete(Note("done"));
  EXPECT_EQ(tween.ease(), Ease::OutQuad);
  const TweenHandle handle = tween;

  Frames(2);  // half way: OutQuad(0.5) = 0.75
  EXPECT_NEAR(box.transform().localScale().x, 1.0f + 2.0f * 0.75f, 1e-5);
  EXPECT_NEAR(box.transform().localScale().y, 1.0f + 4.0f * 0.75f, 1e-5);
  EXPECT_NEAR(box.transform().localScale().z, 1.0f, 1e-6);
  Frame();
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(box.transform().localScale(), glm::vec3(3.0f, 5.0f, 1.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"done@4"}));
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(manager().ActiveCount(), 0);
  // Runs on to show that an ended tween does not complete a second time.
  Frames(3);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
  GameObject& box = Object("Box");
  Tweens::ToScale(box.transform(), 2.0f, 0.4f).SetEase(Ease::Linear).SetDelay(0.3f).OnComplete(Note("done"));

  Frame();
  EXPECT_EQ(ScaleX(box), 1.0f);
  // The tween was made at scale 1. Had it kept that as its start, it would jump back when the
  // delay ends instead of going on from 1.5.
  box.transform().SetLocalScale(glm::vec3(1.5f));  // changed during the delay
  Frame();
  EXPECT_EQ(ScaleX(box), 1.5f);
  Frame();  // 0.3 s (three 0.1f frames fall just short of 0.3f): starts, at its start value
  EXPECT_NEAR(ScaleX(box), 1.5f, 1e-5);
  Frame();
  EXPECT_NEAR(ScaleX(box), 1.5f + 0.5f * 0.25f, 1e-5);
  Frames(2);
  EXPECT_NEAR(ScaleX(box), 1.5f + 0.5f * 0.75f, 1e-5);
  EXPECT_TRUE(log.empty());
  Frame();  // 0.3 + 0.4 s
  EXPECT_EQ(ScaleX(box), 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"done@7"}));
}

TEST_F(TweenTest, ValueAndFadeTweens) {
  GameObject& panel = Object("Panel");
  // Outside the range 10 to 20, so a setter that never ran would show.
  float seen = -1.0f;
  float alpha = 1.0f;
  Tweens::Value(10.0f, 20.0f, 0.2f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
  // Back overshoots below 0 half way; an opacity stays within [0, 1].
  Tweens::ToFade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.4f, panel).SetEase(Ease::InBack);

  Frame();
  EXPECT_NEAR(seen, 15.0f, 1e-5);
  EXPECT_EQ(alpha, 1.0f);  // 1 - InBack(0.25) would be 1.064
  Frame();
  EXPECT_EQ(seen, 20.0f);
  Frame();
  // InBack(0.75) is about 0.1826, above zero again, so the opacity leaves the limit of 1 and
  // follows the curve.
  EXPECT_NEAR(alpha, 1.0f - 0.1825903f, 1e-5);
  Frame();
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, ToReadsTheGetterWhenItStarts) {
  float value = 4.0f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 0.2f).SetEase(Ease::Linear);
  value = 8.0f;  // before its first frame
  Frame();
  // Half way from 8 to 0. A start read when the tween was made would be 4 and give 2 here.
  EXPECT_NEAR(value, 4.0f, 1e-5);
  Frame();
  EXPECT_EQ(value, 0.0f);
}

struct LoopCase {
  int loops;
  LoopType type;
  // The finite cases repeat their last value once, to show that an ended tween leaves the scale
  // alone. In the Restart case a pass boundary already belongs to the next pass: after 0.2 s the
  // scale is 1, not 2, and the end value shows only after the last pass.
  std::vector<float> expected;  // after each frame of 0.1 s
  bool endsActive;
};

TEST_F(TweenTest, Loops) {
  // One pass 1 -> 2 over 0.2 s, linear.
  const LoopCase cases[] = {
      {2, LoopType::Yoyo, {1.5f, 2.0f, 1.5f, 1.0f, 1.0f}, false},            // out and back to the start
      {3, LoopType::Yoyo, {1.5f, 2.0f, 1.5f, 1.0f, 1.5f, 2.0f, 2.0f}, false},  // odd count: ends at the end
      {2, LoopType::Restart, {1.5f, 1.0f, 1.5f, 2.0f, 2.0f}, false},         // each pass from the start
      {-1, LoopType::Yoyo, {1.5f, 2.0f, 1.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f}, true},
  };
  for (const LoopCase& c : cases) {
    GameObject& box = Object("Box");
    // The completion callback holds this local by reference, so no tween may outlive the loop
    // body.
    int completions = 0;
    Tween& tween = Tweens::ToScale(box.transform(), 2.0f, 0.2f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnComplete([&] { ++completions; });
    const TweenHandle handle = tween;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      Frame();
      EXPECT_NEAR(ScaleX(box), c.expected[i], 1e-4) << "loops " << c.loops << " frame " << i + 1;
    }
    EXPECT_EQ(handle.IsActive(), c.endsActive) << "loops " << c.loops;
    EXPECT_EQ(completions, c.endsActive ? 0 : 1) << "loops " << c.loops;
    // Stops the endless case before its counter goes out of scope.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, YoyoPlaysItsEaseBackwards) {
  GameObject& box = Object("Box");
  Tweens::ToScale(box.transform(), 2.0f, 0.4f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Frame();
  EXPECT_NEAR(ScaleX(box), 1.0f + 0.0625f, 1e-5);  // InQuad(0.25)
  Frames(4);                                       // 0.1 s into the way back
  // The way back is the way out in reverse: 0.1 s into it the position is 0.75, giving 1.5625. An
  // ease started afresh from 2 would give 2 - 0.0625 = 1.9375.
  EXPECT_NEAR(ScaleX(box), 1.0f + 0.5625f, 1e-5);  // InQuad(0.75)
}

TEST_F(TweenTest, ZeroDurationEndsInItsFirstFrame) {
  GameObject& box = Object("Box");
  // Endless loops of no length would never use up any time, so a zero duration has to end the
  // tween whatever the loop count.
  Tweens::ToScale(box.transform(), 0.0f, 0.0f).SetLoops(-1).OnComplete(Note("done"));
  Frame();
  EXPECT_EQ(ScaleX(box), 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
}

TEST_F(TweenTest, RejectsBadSettings) {
  GameObject& box = Object("Box");
  EXPECT_THROW(Tweens::ToScale(box.transform(), 1.0f, -1.0f), std::invalid_argument);
  Tween& tween = Tweens::ToScale(box.transform(), 1.0f, 1.0f);
  EXPECT_THROW(tween.SetDelay(-0.1f), std::invalid_argument);
  EXPECT_THROW(tween.SetLoops(0), std::invalid_argument);
  // Of the negative counts tried here only -1 is accepted, and it means endless.
  EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
  EXPECT_THROW(Tweens::To(nullptr, [](float) {}, 1.0f, 1.0f), std::invalid_argument);
  EXPECT_THROW(Tweens::Value(0.0f, 1.0f, 1.0f, nullptr), std::invalid_argument);
  EXPECT_THROW(Tweens::DelayedCall(1.0f, nullptr), std::invalid_argument);
  // The rejected calls above leave the tween usable, and endless passes give it an endless span.
  EXPECT_EQ(tween.SetLoops(-1).Span(), std::numeric_limits<double>::infinity());
}

// Records the scale its object has in Update and in LateUpdate, and can start a
// tween from its Update.
class ScaleProbe : public Behaviour {
 public:
  void Update() override {
    // Read before the tween is made, so it shows what earlier frames left behind.
    inUpdate = transform().localScale().x;
    if (startTween) {
      // Cleared first, so one request makes one tween and not a new one in each Update.
      startTween = false;
      Tweens::ToScale(transform(), 2.0f, 0.4f).SetEase(Ease::Linear);
    }
  }
  void LateUpdate() override { inLateUpdate = transform().localScale().x; }
  bool startTween = false;
  float inUpdate = 0.0f;
  float inLateUpdate = 0.0f;
};

TEST_F(TweenTest, MovesAfterUpdateAndFirstInTheNextFrame) {
  GameObject& box = Object("Box");
  ScaleProbe& probe = box.AddComponent<ScaleProbe>();
  probe.startTween = true;
  Frame();  // made in Update: not moved in this frame
  EXPECT_EQ(probe.inLateUpdate, 1.0f);
  Frame();
  EXPECT_EQ(probe.inUpdate, 1.0f);
  // Update saw 1 and LateUpdate sees 1.25 in the same frame, so tweens move between the two.
  EXPECT_NEAR(probe.inLateUpdate, 1.25f, 1e-5);
  // Now in frame 5, the tween's fourth move. Update still sees the third, 1.75, and LateUpdate
  // sees the end value.
  Frames(3);
  EXPECT_NEAR(probe.inUpdate, 1.75f, 1e-5);
  EXPECT_EQ(probe.inLateUpdate, 2.0f);  // 0.4 s after it was made
}

TEST_F(TweenTest, CompletionsRunInTheOrderTweensWereMade) {
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  GameObject& c = Object("C");
  Tweens::ToScale(a.transform(), 2.0f, 0.2f).OnComplete([&] {
    log.push_back("A");
    // Made now: its first move is in the next frame.
    Tweens::ToScale(a.transform(), 3.0f, 0.1f).SetEase(Ease::Linear).OnComplete(Note("A2"));
  });
  // Delay and duration add up to the same 0.2 s as the other two, so the order of completion must
  // come from the order of making, not from the length of the tween.
  Tweens::ToScale(b.transform(), 2.0f, 0.1f).SetDelay(0.1f).OnComplete(Note("B"));
  Tweens::ToScale(c.transform(), 2.0f, 0.2f).OnComplete(Note("C"));
  Frame();
  EXPECT_TRUE(log.empty());
  Frame();  // all three end here
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B@2", "C@2"}));
  EXPECT_EQ(ScaleX(a), 2.0f);  // the tween made by A's callback has not moved yet
  Frame();
  EXPECT_EQ(ScaleX(a), 3.0f);
  EXPECT_EQ(log.back(), "A2@3");
}

TEST_F(TweenTest, AKillFromACallbackStopsATweenLaterInTheFrame) {
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  // Declared empty ahead of the first tween so that its callback can refer to a handle that is
  // filled in afterwards.
  TweenHandle second;
  Tweens::ToScale(a.transform(), 2.0f, 0.1f).OnComplete([&] { second.Kill(); });
  second = Tweens::ToScale(b.transform(), 2.0f, 0.4f).OnComplete(Note("B"));
  Frame();
  // A single move would have left 1 + 0.4375 = 1.4375 here.
  EXPECT_EQ(ScaleX(b), 1.0f);  // killed before its turn
  EXPECT_FALSE(second.IsActive());
  Frames(5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::tweentest
