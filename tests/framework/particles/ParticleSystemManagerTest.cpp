/*
 * Plays a template's particle effect through a ParticleSystemManager and follows the pooled copies
 * from waiting, to playing, to put away again. Registering a template builds its pool, PlayPSC
 * takes a copy from that pool and adds an entry to the playing list, and engine ticks advance the
 * entries until a copy reaches its release time. A template must be registered before it is
 * played. The tests tell a waiting copy from a playing one by whether its object is active.
 */
#include "framework/particles/ParticleSystemManager.h"

#include <gtest/gtest.h>

#include <set>

#include "../FrameworkTestKit.h"
#include "framework/access/FrameworkError.h"
#include "framework/particles/ParticleSystemController.h"
#include "framework/pool/ObjectPool.h"
#include "platform/render/ParticleSystem.h"

namespace korva::fwtest {
namespace {

class ParticleSystemManagerTest : public FrameworkTest {
 protected:
  static constexpr float kFrame = 0.5f;  // exact in binary: release frames are predictable

  ParticleSystemManagerTest() {
    manager.Initialize();
    sparksPrefab = MakeTemplate("Sparks", [](engine::GameObject& root) {
      auto& ps = root.AddComponent<engine::ParticleSystem>();
      // Far longer than the 3 s release time the tests see, so a copy goes back because of
      // ReleaseTime and not because its system ran out.
      ps.duration = 10.0f;
      root.AddComponent<ParticleSystemController>().ps.Reset(&ps);
    });
    // A raw pointer into the template, which sparksPrefab keeps alive as long as the fixture.
    sparks = engine::Prefab<ParticleSystemController>(sparksPrefab).Get();
  }

  std::vector<ParticleSystemController*> Copies() const {
    std::vector<ParticleSystemController*> out;
    // Copies live below the manager's object; true includes the inactive ones, without which
    // waiting copies would go uncounted.
    manager.gameObject().GetComponentsInChildren(out, true);
    return out;
  }
  bool InUse(const ParticleSystemController* copy) const { return copy->gameObject().activeSelf(); }

  ParticleSystemManager& manager = engine::GameObject::Create("Framework").AddComponent<ParticleSystemManager>();
  std::shared_ptr<engine::TemplateAsset> sparksPrefab;
  ParticleSystemController* sparks = nullptr;
};

TEST_F(ParticleSystemManagerTest, RegisteringATemplateCreatesItsPoolOnce) {
  manager.RegisterPSC(sparks);
  ASSERT_TRUE(manager.IsRegistered(sparks));
  EXPECT_EQ(manager.PoolOf(sparks)->WaitingCount(), 5u);
  ASSERT_EQ(Copies().size(), 5u);
  for (ParticleSystemController* copy : Copies()) EXPECT_FALSE(InUse(copy));
  manager.RegisterPSC(sparks);
  EXPECT_EQ(Copies().size(), 5u);
}

TEST_F(ParticleSystemManagerTest, PlayingPlacesAndPlaysACopyAndReleasesItAtItsReleaseTime) {
  manager.RegisterPSC(sparks);
  const glm::vec3 where{4.0f, 0.5f, -2.0f};
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  manager.PlayPSC(sparks, PSCData(where, turn));
  ASSERT_EQ(manager.PlayingPSCs().size(), 1u);
  ParticleSystemController* copy = manager.PlayingPSCs()[0].Psc();
  EXPECT_NE(copy, sparks);
  EXPECT_TRUE(InUse(copy));
  EXPECT_TRUE(copy->ps->isPlaying());
  EXPECT_FLOAT_EQ(copy->ReleaseTime(), 3.0f);
  EXPECT_NEAR(glm::distance(copy->transform().position(), where), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(glm::abs(glm::dot(copy->transform().rotation(), turn)), 1.0f, 1e-4f);

  for (int frame = 1; frame <= 5; ++frame) {
    engine.Tick(kFrame);
    EXPECT_TRUE(InUse(copy)) << frame;
  }
  EXPECT_FLOAT_EQ(manager.PlayingPSCs()[0].T(), 2.5f);
  engine.Tick(kFrame);  // 3 s reached
  EXPECT_FALSE(InUse(copy));
  EXPECT_TRUE(manager.PlayingPSCs().empty());
  EXPECT_EQ(manager.PoolOf(sparks)->WaitingCount(), 5u);
}

TEST_F(ParticleSystemManagerTest, AtMostOneCopyIsReleasedPerFrame) {
  manager.RegisterPSC(sparks);
  manager.PlayPSC(sparks, PSCData());
  manager.PlayPSC(sparks, PSCData());
  ParticleSystemController* first = manager.PlayingPSCs()[0].Psc();
  ParticleSystemController* second = manager.PlayingPSCs()[1].Psc();
  // Both entries stand at 2.5 s after five frames. The sixth takes the first to 3 s and releases
  // it, leaving the second at 2.5 until the seventh.
  for (int frame = 0; frame < 6; ++frame) engine.Tick(kFrame);
  EXPECT_FALSE(InUse(first));
  EXPECT_TRUE(InUse(second));
  // The entry behind the released one was not advanced in that frame.
  EXPECT_FLOAT_EQ(manager.PlayingPSCs()[0].T(), 2.5f);
  engine.Tick(kFrame);
  EXPECT_FALSE(InUse(second));
}

TEST_F(ParticleSystemManagerTest, ASixthConcurrentEffectGetsANewCopy) {
  manager.RegisterPSC(sparks);
  // Registration prepared five copies, so the sixth request finds none waiting and one is created.
  // The set below then shows that no copy serves two entries.
  for (int i = 0; i < 6; ++i) manager.PlayPSC(sparks, PSCData());
  EXPECT_EQ(Copies().size(), 6u);
  std::set<ParticleSystemController*> playing;
  for (const PlayingPSC& entry : manager.PlayingPSCs()) playing.insert(entry.Psc());
  EXPECT_EQ(playing.size(), 6u);
}

TEST_F(ParticleSystemManagerTest, PlayingAnUnregisteredTemplateFailsAndTakesNothing) {
  // Caught by hand instead of with EXPECT_THROW so that the message can be compared.
  try {
    manager.PlayPSC(sparks, PSCData());
    ADD_FAILURE() << "no error";
  } catch (const FrameworkError& error) {
    EXPECT_EQ(std::string(error.what()), "Particle System Controller \"Sparks\" is not registered");
  }
  EXPECT_TRUE(manager.PlayingPSCs().empty());
  EXPECT_TRUE(Copies().empty());
}

}  // namespace
}  // namespace korva::fwtest
