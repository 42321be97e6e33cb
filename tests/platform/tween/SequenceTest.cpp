#include <gtest/gtest.h>

#include <stdexcept>

#include "TweenFixture.h"

namespace engine::tweentest {
namespace {

using SequenceTest = TweenFixture;
using Log = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinCallbackAndIntervalTiming) {
  GameObject& box = Object("Box");
  float alpha = 1.0f;
  Sequence& seq = Tweens::CreateSequence();
  seq.Append(Tweens::ToScale(box.transform(), 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Note("A")))
      .Join(Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.4f)
                .SetEase(Ease::Linear)
                .OnComplete(Note("B")))
      .AppendCallback(Note("cb1"))
      .AppendInterval(0.2f)
      .Append(Tweens::ToScale(box.transform(), 0.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Note("C")))
      .AppendCallback(Note("cb2"))
      .OnComplete(Note("seq"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.8f);
  const TweenHandle handle = seq;
  EXPECT_EQ(manager().ActiveCount(), 1);  // the tweens inside are the sequence's

  Frame();
  EXPECT_NEAR(ScaleX(box), 1.5f, 1e-5);
  EXPECT_NEAR(alpha, 0.75f, 1e-5);  // joined: both started together
  Frames(5);                         // 0.6 s: the pause is over, C has only just started
  EXPECT_EQ(ScaleX(box), 2.0f);
  EXPECT_EQ(alpha, 0.0f);
  Frame();
  EXPECT_NEAR(ScaleX(box), 1.0f, 1e-5);  // C started from where A left the scale
  Frame();
  EXPECT_EQ(ScaleX(box), 0.0f);
  EXPECT_EQ(log, (Log{"A@2", "B@4", "cb1@4", "C@8", "cb2@8", "seq@8"}));
  EXPECT_FALSE(handle.IsActive());
  Frames(3);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(SequenceTest, ATweenEndingMidFrameHandsOverToTheNext) {
  // Grow, settle, shrink away, then hide: 1.2 s in all.
  GameObject& word = Object("Word");
  Sequence& seq = Tweens::CreateSequence();
  seq.Append(Tweens::ToScale(word.transform(), 1.3f, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::ToScale(word.transform(), 0.8f, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::ToScale(word.transform(), 0.0f, 0.45f).SetEase(Ease::InBack))
      .AppendCallback([&] { word.SetActive(false); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.2f);

  Frames(3);  // 0.3 s: the first step ended at 1.3 and the second has run 0.05 s of 0.5
  EXPECT_NEAR(ScaleX(word), 1.3f - 0.5f * 0.1f, 1e-5);
  Frames(8);  // 1.1 s
  EXPECT_TRUE(word.activeSelf());
  EXPECT_NEAR(ScaleX(word), 0.8f * (1.0f - EaseValue(Ease::InBack, 0.35f / 0.45f)), 1e-4);
  Frame();
  EXPECT_EQ(ScaleX(word), 0.0f);
  EXPECT_FALSE(word.activeSelf());
}

TEST_F(SequenceTest, JoinInsertAndInsertCallbackPlaceStepsOnTheTimeline) {
  GameObject& x = Object("X");
  GameObject& y = Object("Y");
  Sequence& seq = Tweens::CreateSequence();
  seq.AppendInterval(0.2f)
      .Join(Tweens::ToScale(x.transform(), 2.0f, 0.1f).OnComplete(Note("X")))  // with the pause, at 0
      .Insert(0.3f, Tweens::ToScale(y.transform(), 2.0f, 0.1f).OnComplete(Note("Y")))
      .InsertCallback(0.1f, Note("cb"))
      .OnComplete(Note("seq"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
  Frames(3);
  EXPECT_EQ(ScaleX(y), 1.0f);
  Frame();
  EXPECT_EQ(log, (Log{"X@1", "cb@1", "Y@4", "seq@4"}));
}

TEST_F(SequenceTest, LoopingStepTakesAllItsPasses) {
  // Pulse three times (out, back, out), then shrink away and hide.
  GameObject& banner = Object("Banner");
  Tweens::CreateSequence()
      .Append(Tweens::ToScale(banner.transform(), 1.25f, 0.2f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo))
      .Append(Tweens::ToScale(banner.transform(), 0.0f, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { banner.SetActive(false); });
  Frames(3);
  EXPECT_NEAR(ScaleX(banner), 1.125f, 1e-5);  // on the way back
  Frames(3);                                  // 0.6 s: the third pass ends enlarged
  EXPECT_NEAR(ScaleX(banner), 1.25f, 1e-5);
  Frame();
  EXPECT_NEAR(ScaleX(banner), 0.625f, 1e-5);
  Frame();
  EXPECT_EQ(ScaleX(banner), 0.0f);
  EXPECT_FALSE(banner.activeSelf());
}

TEST_F(SequenceTest, DelayAndEmptySequences) {
  // Three 0.1f frames fall just short of 0.3f; the delay still ends in the third.
  Tweens::CreateSequence().SetDelay(0.3f).AppendCallback(Note("delayed")).OnComplete(Note("delayed seq"));
  Tweens::CreateSequence().OnComplete(Note("empty"));
  Frame();
  EXPECT_EQ(log, (Log{"empty@1"}));
  Frames(2);
  EXPECT_EQ(log, (Log{"empty@1", "delayed@3", "delayed seq@3"}));
}

TEST_F(SequenceTest, StepsAreAddedBeforeAnythingMoves) {
  GameObject& box = Object("Box");
  Tween& moved = Tweens::ToScale(box.transform(), 2.0f, 1.0f).SetDelay(0.5f);
  Sequence& playing = Tweens::CreateSequence().AppendInterval(1.0f);
  Frame();  // `moved` is now in its delay; `playing` has started
  Tween& endless = Tweens::ToScale(box.transform(), 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  Tween& fresh = Tweens::ToScale(box.transform(), 2.0f, 1.0f);
  Tween& late = Tweens::ToScale(box.transform(), 3.0f, 1.0f);
  Sequence& seq = Tweens::CreateSequence();

  EXPECT_THROW(seq.Append(moved), std::logic_error);
  EXPECT_THROW(seq.Append(endless), std::logic_error);
  EXPECT_THROW(playing.Append(late), std::logic_error);
  EXPECT_THROW(playing.AppendCallback([] {}), std::logic_error);
  EXPECT_THROW(seq.Insert(-1.0f, late), std::invalid_argument);
  seq.Append(fresh);
  EXPECT_THROW(seq.Append(fresh), std::logic_error);  // already in one
  EXPECT_THROW(fresh.SetDelay(1.0f), std::logic_error);
  EXPECT_THROW(fresh.SetLoops(2), std::logic_error);
  EXPECT_TRUE(fresh.InSequence());
}

}  // namespace
}  // namespace engine::tweentest
