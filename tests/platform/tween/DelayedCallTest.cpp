/*
 * Checks that Tweens::DelayedCall counts real time while tweens and sequences count game time, and
 * that a call can be cancelled through its handle or by destroying its owner. A frame lasts 0.1 s,
 * and Note logs its text with the number of the frame it ran in, as in call@3.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Component.h"

namespace engine::tweentest {
namespace {

using DelayedCallTest = TweenFixture;
using Log = std::vector<std::string>;

// Stands in for the game's time scale: from its Update on, the frame's game
// time is `scale` times the real frame time.
class GameTimeScale : public Behaviour {
 public:
  explicit GameTimeScale(float scale) : scale(scale) {}
  // Changes the shared delta in place, so tweens, which advance later in the frame, get the scaled
  // value.
  void Update() override { Time::deltaTime *= scale; }
  float scale;
};

TEST_F(DelayedCallTest, RunsInRealTimeWhileGameTimeIsStopped) {
  GameObject& clock = Object("Clock");
  clock.AddComponent<GameTimeScale>(0.0f);
  GameObject& box = Object("Box");
  Tweens::ToScale(box.transform(), 2.0f, 0.2f);
  Tweens::CreateSequence().AppendInterval(0.25f).OnComplete(Note("game-time wait"));
  Tweens::DelayedCall(0.25f, Note("call"));

  Frames(2);
  EXPECT_TRUE(log.empty());
  Frame();  // 0.3 s of real time
  EXPECT_EQ(log, (Log{"call@3"}));
  Frames(5);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(ScaleX(box), 1.0f);  // game time has not moved
}

TEST_F(DelayedCallTest, FastGameTimeDoesNotHurryIt) {
  GameObject& clock = Object("Clock");
  clock.AddComponent<GameTimeScale>(4.0f);
  Tweens::CreateSequence().AppendInterval(0.4f).OnComplete(Note("game-time wait"));
  Tweens::DelayedCall(0.4f, Note("call"));
  Frames(4);
  // One frame is 0.4 s of game time (0.1 times 4), so the wait ends in frame 1, while the call
  // needs four real frames.
  EXPECT_EQ(log, (Log{"game-time wait@1", "call@4"}));
}

TEST_F(DelayedCallTest, KilledOrOrphanedCallsNeverRun) {
  GameObject& owner = Object("Owner");
  const TweenHandle killed = Tweens::DelayedCall(0.2f, Note("killed"));
  const TweenHandle orphaned = Tweens::DelayedCall(0.2f, Note("orphaned"), &owner);
  const TweenHandle kept = Tweens::DelayedCall(0.0f, Note("next frame"));
  EXPECT_TRUE(killed.IsActive());
  killed.Kill();
  Destroy(&owner);
  Frames(5);
  // Five frames are 0.5 s, well past the 0.2 s of the two cancelled calls; a delay of 0 still
  // waits for the next frame.
  EXPECT_EQ(log, (Log{"next frame@1"}));
  EXPECT_FALSE(orphaned.IsActive());
  EXPECT_FALSE(kept.IsActive());
}

}  // namespace
}  // namespace engine::tweentest
