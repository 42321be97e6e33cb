// SetDestination right after CalculatePath to the same target (as a chasing bot
// does every frame) may take the path just planned, but only while nothing that
// the search depends on has changed.
#include <cmath>

#include "NavFixture.h"

namespace engine::navtest {
namespace {

class NavPathReplanTest : public NavFixture {
 protected:
  NavPathReplanTest() {
    Floor(20.0f);
    Build();
  }
};

TEST_F(NavPathReplanTest, FollowsThePathJustCalculatedToTheSameTarget) {
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, -2.0f});
  const glm::vec3 target(5.0f, 0.0f, 4.0f);
  NavMeshPath planned;
  ASSERT_TRUE(agent.CalculatePath(target, planned));
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_EQ(agent.pathStatus(), planned.status);
  EXPECT_NEAR(agent.remainingDistance(), planned.Length(), 1e-3f);
  EXPECT_NEAR(HorizontalDistance(agent.destination(), target), 0.0f, 0.01f);

  // The same as an agent that never asked beforehand.
  NavMeshAgent& fresh = Agent({-6.0f, 0.0f, -2.0f});
  ASSERT_TRUE(fresh.SetDestination(target));
  EXPECT_EQ(fresh.destination(), agent.destination());
  EXPECT_EQ(fresh.remainingDistance(), agent.remainingDistance());
}

TEST_F(NavPathReplanTest, PlansAnewWhenTheMeshChangedInBetween) {
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, 0.0f});
  const glm::vec3 target(5.0f, 0.0f, 0.0f);
  NavMeshPath planned;
  ASSERT_TRUE(agent.CalculatePath(target, planned));
  EXPECT_EQ(planned.status, NavMeshPathStatus::PathComplete);
  Enclosure({target.x, target.z}, 3.0f);
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial) << "the walls went up after the calculation";
}

TEST_F(NavPathReplanTest, PlansAnewFromWhereTheAgentNowStandsOrForAnotherTarget) {
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, 0.0f});
  const glm::vec3 target(6.0f, 0.0f, 0.0f);
  NavMeshPath planned;
  ASSERT_TRUE(agent.CalculatePath(target, planned));
  ASSERT_TRUE(agent.Warp({4.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.05f) << "planned from the new spot";

  ASSERT_TRUE(agent.CalculatePath(target, planned));
  const glm::vec3 other(4.0f, 0.0f, 5.0f);
  ASSERT_TRUE(agent.SetDestination(other));
  EXPECT_NEAR(agent.remainingDistance(), 5.0f, 0.05f) << "planned to the target asked for";
  EXPECT_NEAR(HorizontalDistance(agent.destination(), other), 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine::navtest
