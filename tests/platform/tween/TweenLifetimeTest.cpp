/*
 * Exercises the ways a tween or sequence ends before its time: a kill through a handle, a kill of
 * what animates an object, or the death of a target, an owner or a whole engine. The tests build
 * objects, keep a TweenHandle, step frames of 0.1 s and then compare the handle, the animated
 * value and the log. Log entries carry the frame number, so they prove the moment as well as the
 * order. Several tests that expect silence run on past the time at which a surviving tween would
 * have logged.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Component.h"

namespace engine::tweentest {
namespace {

using TweenLifetimeTest = TweenFixture;
using Log = std::vector<std::string>;

// Something with an opacity, as a canvas group will have.
class Fader : public Component {
 public:
  float alpha = 1.0f;
};

// Both lambdas hold the fader by reference, so they must not run once the component is gone.
// Passing the fader as the last argument makes it the tween's target, and the tween ends with it.
Tween& FadeOut(Fader& fader, float duration) {
  return Tweens::ToFade([&fader] { return fader.alpha; }, [&fader](float a) { fader.alpha = a; }, 0.0f, duration,
                        fader);
}

TEST_F(TweenLifetimeTest, KillLeavesTheValueAndSkipsCompletion) {
  GameObject& box = Object("Box");
  // Linear keeps the arithmetic plain: two of four frames give 1 + 1 * 0.5 = 1.5, the value that
  // has to stay after the kill.
  const TweenHandle handle = Tweens::ToScale(box.transform(), 2.0f, 0.4f).SetEase(Ease::Linear).OnComplete(Note("done"));
  Frames(2);
  EXPECT_TRUE(handle.IsActive());
  handle.Kill();
  EXPECT_FALSE(handle.IsActive());
  // Outlasts the 0.2 s that were left, so a tween still running would have reached 2 and logged
  // "done".
  Frames(5);
  EXPECT_NEAR(ScaleX(box), 1.5f, 1e-5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager().ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, KillCompletingJumpsToTheEndAndCompletesAtOnce) {
  GameObject& box = Object("Box");
  GameObject& waiting = Object("Waiting");
  GameObject& pulse = Object("Pulse");
  const TweenHandle tween = Tweens::ToScale(box.transform(), 2.0f, 0.4f).OnComplete(Note("box"));
  const TweenHandle inDelay = Tweens::ToScale(waiting.transform(), 3.0f, 0.4f).SetDelay(1.0f).OnComplete(Note("waiting"));
  // After one frame the default OutQuad has this at 1 + 3 * 0.4375 = 2.3125, so completing it has
  // to move the value back to 1, not on to 4.
  const TweenHandle yoyo = Tweens::ToScale(pulse.transform(), 4.0f, 0.4f).SetLoops(2, LoopType::Yoyo);
  Frame();
  tween.Kill(true);
  EXPECT_EQ(log, (Log{"box@1"}));  // inside the call, not in a later frame
  EXPECT_EQ(ScaleX(box), 2.0f);
  EXPECT_FALSE(tween.IsActive());
  // Changed while the tween still waits out its delay: completing it must land on 3 whatever value
  // it would have started from.
  waiting.transform().SetLocalScale(glm::vec3(0.5f));
  inDelay.Kill(true);
  EXPECT_EQ(ScaleX(waiting), 3.0f);
  yoyo.Kill(true);
  EXPECT_EQ(ScaleX(pulse), 1.0f);  // an even yoyo ends where it started
  Frames(5);
  EXPECT_EQ(log, (Log{"box@1", "waiting@1"}));
  tween.Kill(true);  // ended already: nothing
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenLifetimeTest, KillingASequence) {
  GameObject& box = Object("Box");
  Sequence& completed = Tweens::CreateSequence();
  completed.Append(Tweens::ToScale(box.transform(), 2.0f, 0.2f).OnComplete(Note("A")))
      .AppendCallback(Note("cb"))
      .Append(Tweens::ToScale(box.transform(), 3.0f, 0.2f).OnComplete(Note("B")))
      .OnComplete(Note("seq"));
  Frame();
  // Only 0.1 s of the 0.4 s timeline has passed, so the first scale is unfinished and the second
  // has not begun. Every entry is tagged with frame 1 because all of it runs inside this call.
  completed.Kill(true);  // the rest of the timeline runs now, in order
  EXPECT_EQ(log, (Log{"A@1", "cb@1", "B@1", "seq@1"}));
  EXPECT_EQ(ScaleX(box), 3.0f);

  log.clear();
  Tween& inner = Tweens::ToScale(box.transform(), 5.0f, 0.2f).OnComplete(Note("inner"));
  // Taken before the tween goes into the sequence, so its fate can be watched apart from the
  // sequence's own.
  const TweenHandle innerHandle = inner;
  Sequence& stopped = Tweens::CreateSequence().Append(inner).AppendCallback(Note("cb")).OnComplete(Note("seq"));
  Frame();
  TweenHandle(stopped).Kill();
  EXPECT_FALSE(innerHandle.IsActive());  // the tweens inside die with it
  // The whole sequence lasts 0.2 s, so four more frames would bring out a late "inner", "cb" or
  // "seq".
  Frames(4);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, KillingATweenInsideASequenceSkipsOnlyThatStep) {
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  Tween& first = Tweens::ToScale(a.transform(), 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Note("A"));
  const TweenHandle firstHandle = first;
  Tweens::CreateSequence()
      .Append(first)
      .Append(Tweens::ToScale(b.transform(), 2.0f, 0.2f).OnComplete(Note("B")))
      .OnComplete(Note("seq"));
  Frame();
  // Half way through a linear 1 to 2, so A must stay at 1.5 and never log.
  firstHandle.Kill();
  Frames(3);
  EXPECT_NEAR(ScaleX(a), 1.5f, 1e-5);
  EXPECT_EQ(ScaleX(b), 2.0f);
  // The killed step keeps its 0.2 s of the timeline: B runs from 0.2 to 0.4 s and ends in frame 4.
  // If the gap closed up, B would end in frame 3.
  EXPECT_EQ(log, (Log{"B@4", "seq@4"}));
}

TEST_F(TweenLifetimeTest, HandlesAreSafeToKeep) {
  TweenHandle empty;
  EXPECT_FALSE(empty.IsActive());
  // Completing through a handle that never had a tween must do nothing.
  empty.Kill(true);

  TweenHandle orphan;
  {
    Engine other;
    GameObject& box = GameObject::Create("Box", &other.scenes().CreateScene("Other"));
    // Ten seconds long, so the single tick below cannot finish it. When the handle turns inactive
    // after the block, only the end of the inner engine can be the cause.
    orphan = Tweens::ToScale(box.transform(), 2.0f, 10.0f);
    other.Tick(0.1f);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());  // its engine is gone
  orphan.Kill(true);
}

TEST_F(TweenLifetimeTest, TweenDiesSilentlyWithItsObject) {
  GameObject& box = Object("Box");
  GameObject& waiting = Object("Waiting");
  const TweenHandle moving = Tweens::ToScale(box.transform(), 2.0f, 0.4f).OnComplete(Note("box"));
  const TweenHandle delayed = Tweens::ToScale(waiting.transform(), 2.0f, 0.4f).SetDelay(1.0f).OnComplete(Note("waiting"));
  Frame();
  Destroy(&box);
  Destroy(&waiting);
  Frame();  // destruction takes effect at the end of this frame
  Frame();
  EXPECT_FALSE(moving.IsActive());
  EXPECT_FALSE(delayed.IsActive());
  EXPECT_EQ(manager().ActiveCount(), 0);
  // Long enough to pass the delayed tween's 1.0 s wait and 0.4 s run, so a survivor would have
  // logged "waiting".
  Frames(15);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, FadeDiesWithItsComponent) {
  GameObject& panel = Object("Panel");
  Fader& fader = panel.AddComponent<Fader>();
  const TweenHandle fade = FadeOut(fader, 0.4f).OnComplete(Note("faded"));
  Frame();
  // Only the component goes while the panel stays, which shows that the fade follows its target
  // component and not the object that carries it.
  engine.Destroy(fader);
  Frames(6);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, KillCompletingATweenWhoseObjectIsGoneOnlyStopsIt) {
  GameObject& box = Object("Box");
  const TweenHandle handle = Tweens::ToScale(box.transform(), 2.0f, 0.4f).OnComplete(Note("box"));
  engine.DestroyImmediate(box);
  // No frame has run since the object went, so the kill itself has to notice the loss: it neither
  // writes the end scale nor runs the completion.
  handle.Kill(true);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, SequenceDiesWhenAnyTargetInsideDies) {
  GameObject& doomed = Object("Doomed");
  GameObject& keeper = Object("Keeper");
  GameObject& owner = Object("Owner");
  const TweenHandle seq = Tweens::CreateSequence()
                              .Append(Tweens::ToScale(doomed.transform(), 2.0f, 0.3f))
                              .AppendCallback(Note("cb"))
                              .Append(Tweens::ToScale(keeper.transform(), 2.0f, 0.3f))
                              .OnComplete(Note("seq"));
  // An interval animates nothing, so the owner given to CreateSequence is the only object whose
  // death can end this sequence.
  const TweenHandle owned = Tweens::CreateSequence(&owner).AppendInterval(0.3f).OnComplete(Note("owned"));
  Frame();
  Destroy(&doomed);
  Destroy(&owner);
  Frames(10);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(owned.IsActive());
  // The keeper's step would start at 0.3 s and the frames run to 1.1 s, so a scale of 1 means that
  // step never ran, although its own target is alive.
  EXPECT_EQ(ScaleX(keeper), 1.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, SequenceStopsWhenAStepDestroysTheNextStepsObject) {
  GameObject& first = Object("First");
  GameObject* second = &Object("Second");
  // The second object is alive while the sequence is built and goes at 0.1 s, between the two
  // scale steps. The sequence has to find that out in the middle of its timeline, before it
  // touches the next target.
  const TweenHandle seq = Tweens::CreateSequence()
                              .Append(Tweens::ToScale(first.transform(), 2.0f, 0.1f))
                              .AppendCallback([&] { engine.DestroyImmediate(*second); })
                              .Append(Tweens::ToScale(second->transform(), 2.0f, 0.1f))
                              .AppendCallback(Note("after"))
                              .OnComplete(Note("seq"));
  Frames(4);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenLifetimeTest, KillAllOfKillsWhatAnimatesTheObject) {
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  Fader& fader = a.AddComponent<Fader>();
  const TweenHandle scale = Tweens::ToScale(a.transform(), 2.0f, 0.4f).OnComplete(Note("scale"));
  const TweenHandle seq = Tweens::CreateSequence()
                              .Append(Tweens::ToScale(b.transform(), 2.0f, 0.2f))
                              .Append(Tweens::ToScale(a.transform(), 3.0f, 0.2f))
                              .OnComplete(Note("seq"));
  const TweenHandle other = Tweens::ToScale(b.transform(), 0.5f, 0.4f);
  const TweenHandle fade = FadeOut(fader, 0.4f);  // its target is the component, not the object
  Frame();

  // Counts the plain tween and the sequence, which has only one step on this transform but dies
  // whole and counts once. The tween of b and the fade aimed at the component are left alone.
  EXPECT_EQ(Tweens::KillAllOf(a.transform()), 2);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(fade.IsActive());
  EXPECT_TRUE(log.empty());

  const TweenHandle again = Tweens::ToScale(b.transform(), 4.0f, 0.4f).OnComplete(Note("again"));
  // Given the object, it also finds tweens made on its transform: "other" and "again".
  EXPECT_EQ(Tweens::KillAllOf(b, true), 2);
  EXPECT_EQ(log, (Log{"again@1"}));
  // "other" writes 0.5 first and "again" then writes 4, so the later one has the last word.
  EXPECT_EQ(ScaleX(b), 4.0f);  // completed in the order they were made
  EXPECT_EQ(Tweens::KillAllOf(fader), 1);
  EXPECT_EQ(manager().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tweentest
