#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CharacterTestKit.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/BotFollow.h"
#include "game/characters/BotRandomPoint.h"
#include "game/characters/CollisionDetector.h"
#include "game/characters/MoveAlongAgent.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/data/SkinData.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"

namespace stonewall::charactertest {
namespace {

using engine::navtest::HorizontalDistance;
using engine::ObstacleAvoidanceType;

constexpr int kBuildingLayer = 10;

// The parts of a bot that its movement is made of, as a spawned template holds them.
struct Bot {
  engine::GameObject* object = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  MoveAlongAgent* move = nullptr;
  BotFollow* follow = nullptr;
  BotRandomPoint* wander = nullptr;
  CollisionDetector* detector = nullptr;
  AnimatorController* animatorController = nullptr;

  glm::vec3 position() const { return object->transform().position(); }
  // The running animation's "Speed" as the movers set it.
  float Speed() const { return animatorController->Animator()->GetFloat("Speed"); }
};

// Bots spawned from templates read by the content reader, on a real navigation mesh
// (frames of one physics step), each wearing a skin with a real animator.
class BotMovementTest : public engine::navtest::NavFixture {
 protected:
  BotMovementTest() {
    engine::Layers::SetName(kBuildingLayer, "Building");
    engine::Random::InitState(11);
    skinData.Prefab = engine::Prefab<Skin>(SkinTemplate("BotSkin"));
  }
  ~BotMovementTest() override { engine::Layers::ResetToDefaults(); }

  static nlohmann::json Chaser() {
    return nlohmann::json::array({{{"type", "BotFollow"}, {"enabled", false}, {"fields", {{"_moveAlongAgent", "."}}}}});
  }
  static nlohmann::json Wanderer(float maxDistance, float directionLerp, int layerMask = 0) {
    return nlohmann::json::array(
        {{{"type", "CollisionDetector"}, {"fields", {{"_layerMask", layerMask}}}},
         {{"type", "BotRandomPoint"},
          {"enabled", false},
          {"fields",
           {{"Move", "."},
            {"RandomPointMaxDistance", maxDistance},
            {"_collisionDetector", "."},
            {"_directionLerp", directionLerp}}}}});
  }

  // A bot facing along `yawDegrees` (0 is +Z, 90 is +X): agent, mover (disabled unless
  // asked, as the bot templates carry it), skin resolver and the given behaviour.
  Bot Spawn(const nlohmann::json& behaviour, const glm::vec3& position, float yawDegrees, float speed = 3.5f,
            bool moverEnabled = false) {
    nlohmann::json components = nlohmann::json::array(
        {{{"type", "NavMeshAgent"}, {"fields", {{"speed", speed}, {"acceleration", 1000.0}, {"angularSpeed", 720.0}}}},
         {{"type", "MoveAlongAgent"}, {"enabled", moverEnabled}, {"fields", {{"Agent", "."}, {"DistanceToMove", 1.0}}}},
         {{"type", "SkinResolver"}}});
    for (const nlohmann::json& component : behaviour) components.push_back(component);
    templates.push_back(ReadTemplate({{"name", "Bot"}, {"components", components}}));
    engine::GameObject& object =
        engine::Instantiate(*templates.back(), position, engine::EulerToQuat({0.0f, yawDegrees, 0.0f}));

    Bot bot;
    bot.object = &object;
    bot.agent = object.GetComponent<engine::NavMeshAgent>();
    bot.move = object.GetComponent<MoveAlongAgent>();
    bot.follow = object.GetComponent<BotFollow>();
    bot.wander = object.GetComponent<BotRandomPoint>();
    bot.detector = object.GetComponent<CollisionDetector>();
    SkinResolver& resolver = *object.GetComponent<SkinResolver>();
    resolver.SetSkin(&skinData);
    Skin& skin = *resolver.CurrentSkin();
    bot.animatorController = skin.AnimatorController.Get();
    if (bot.follow) bot.follow->Initialize(skin);
    if (bot.wander) bot.wander->Initialize(*bot.animatorController);
    EXPECT_EQ(bot.move->Agent.Get(), bot.agent);
    EXPECT_TRUE(bot.agent->isOnNavMesh());
    return bot;
  }

  // A building of four walls (inner side 3) around (5, 0), carved into the mesh; the west wall.
  engine::NavMeshObstacle& Building() {
    engine::NavMeshObstacle& west = Obstacle({3.25f, 0.0f}, {0.5f, 4.0f});
    Obstacle({6.75f, 0.0f}, {0.5f, 4.0f});
    Obstacle({5.0f, 1.75f}, {4.0f, 0.5f});
    Obstacle({5.0f, -1.75f}, {4.0f, 0.5f});
    return west;
  }

  // As a survivor bot's activation does it.
  static void StartWandering(const Bot& bot) {
    bot.wander->SetEnabled(true);
    bot.move->SetEnabled(true);
  }

  engine::coretest::LogCapture logCapture;
  SkinData skinData;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
};

TEST_F(BotMovementTest, DestinationCountsAsReachedWithinDistanceToMove) {
  Floor(20.0f);
  Build();
  struct Case {
    float distance;
    float distanceToMove;
    bool reached;
  };
  const Case cases[] = {{0.9f, 1.0f, true}, {1.5f, 1.0f, false}, {2.5f, 3.0f, true}, {0.4f, 0.2f, false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << c.distance << " left, " << c.distanceToMove << " to move");
    const glm::vec3 start(-5.0f, 0.0f, -6.0f + 4.0f * static_cast<float>(i));
    Bot bot = Spawn({}, start, 90.0f, 0.0f, true);  // a top speed of 0: it stays where it is
    bot.move->DistanceToMove = c.distanceToMove;
    bot.move->SetDestination(start + glm::vec3(c.distance, 0.0f, 0.0f));
    EXPECT_NEAR(bot.agent->remainingDistance(), c.distance, 0.02f);
    EXPECT_FALSE(bot.move->IsReached) << "only a physics step decides";
    Frames(1);
    EXPECT_EQ(bot.move->IsReached, c.reached);
    Frames(20);
    EXPECT_EQ(bot.move->IsReached, c.reached) << "not yet stuck";
  }
  EXPECT_TRUE(logCapture.errors().empty());
}

TEST_F(BotMovementTest, SteadyWalkAtSixtyFramesASecondCountsAsStuckAfterTwoSeconds) {
  Floor(40.0f);
  Build();
  Bot bot = Spawn({}, {-18.0f, 0.0f, 0.0f}, 90.0f, 3.0f, true);
  bot.move->SetDestination({18.0f, 0.0f, 0.0f});
  constexpr float kSixtieth = 1.0f / 60.0f;
  float previous = bot.agent->remainingDistance();
  for (int frame = 1; frame <= 110; ++frame) {
    engine.Tick(kSixtieth);
    const float remaining = bot.agent->remainingDistance();
    if (frame > 5) {
      ASSERT_NEAR(previous - remaining, 0.05f, 0.005f) << "frame " << frame;
    }
    previous = remaining;
    ASSERT_FALSE(bot.move->IsReached) << "frame " << frame;
  }
  EXPECT_NEAR(bot.move->StuckTime(), 109.0f / 60.0f, 0.01f);
  for (int frame = 0; frame < 16; ++frame) engine.Tick(kSixtieth);
  EXPECT_TRUE(bot.move->IsReached);
  EXPECT_GT(bot.agent->remainingDistance(), 20.0f) << "however far the destination still is";
}

TEST_F(BotMovementTest, StandingWandererPicksANewPointOnceStuckForTwoSeconds) {
  Floor(30.0f);
  Build();
  Bot bot = Spawn(Wanderer(6.0f, 0.25f), {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
  StartWandering(bot);
  std::vector<int> picks;  // frames in which the wanderer chose a point
  glm::vec3 last = bot.wander->CurrentDestination();
  for (int frame = 1; frame <= 160; ++frame) {
    Frames(1);
    if (bot.wander->CurrentDestination() == last) continue;
    last = bot.wander->CurrentDestination();
    picks.push_back(frame);
    EXPECT_TRUE(std::isfinite(last.x)) << "a point on the mesh";
    EXPECT_LT(HorizontalDistance(last, bot.position()), 12.0f);
  }
  // Without a path the remaining distance is infinite: a point is chosen at once
  // (and once more before the first path's distance has been seen).
  ASSERT_GE(picks.size(), 2u);
  EXPECT_LE(picks[0], 3);
  std::size_t next = 0;
  while (next < picks.size() && picks[next] <= 3) ++next;
  ASSERT_LT(next, picks.size()) << "a new point after standing still";
  const float waited = static_cast<float>(picks[next] - picks[next - 1]) * kFrame;
  EXPECT_GE(waited, 1.98f);
  EXPECT_LE(waited, 2.1f);
  EXPECT_FLOAT_EQ(bot.Speed(), 0.01f) << "a standing bot's running animation";
  EXPECT_TRUE(logCapture.errors().empty());
}

// A wanderer walled in by a building: every point it picks is reached at once (it
// stands at the wall, or the partly open way leads only a unit on). It keeps trying,
// a few times a second, instead of searching the mesh again every physics step, and
// a way out taken once the wall goes is found within such a pause.
TEST_F(BotMovementTest, AWalledInWandererPausesBetweenPicksAndLeavesOnceAWallGoes) {
  Floor(30.0f);
  engine::NavMeshObstacle& west = Building();
  Build();
  Bot bot = Spawn(Wanderer(6.0f, 1.0f), {5.0f, 0.0f, 0.0f}, 0.0f);
  StartWandering(bot);
  Frames(30);
  int picks = 0;
  glm::vec3 last = bot.wander->CurrentDestination();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    if (bot.wander->CurrentDestination() == last) continue;
    last = bot.wander->CurrentDestination();
    ++picks;
  }
  EXPECT_GE(picks, 2) << "it keeps trying";
  // Picking at every physics step would make 60.
  EXPECT_LE(picks, 60 * kFrame / BotRandomPoint::kPauseAfterNearPick + 2.0f);
  EXPECT_LT(std::abs(bot.position().x - 5.0f), 1.5f) << "still inside";
  west.gameObject().SetActive(false);
  for (int frame = 0; frame < 600 && bot.position().x > 2.5f; ++frame) Frames(1);
  EXPECT_LT(bot.position().x, 2.5f) << "out through the gap";
  EXPECT_TRUE(logCapture.errors().empty());
}

// A wanderer whose walker is held still (a building rising, as the survivor
// templates' build lock does it) steers nothing, bumps included, and goes on
// wandering once it is let go.
TEST_F(BotMovementTest, AWandererHeldStillSendsNothingToItsStoppedAgentAndWandersOnWhenLetGo) {
  Floor(30.0f);
  Build();
  Bot bot = Spawn(Wanderer(6.0f, 0.25f, 1 << kBuildingLayer), {0.0f, 0.0f, 0.0f}, 0.0f);
  StartWandering(bot);
  Frames(30);
  ASSERT_GT(HorizontalDistance(bot.position(), {0.0f, 0.0f, 0.0f}), 0.5f) << "it wanders";
  bot.move->SetEnabled(false);  // the lock
  const glm::vec3 heldAt = bot.position();
  const glm::vec3 chosen = bot.wander->CurrentDestination();
  engine::GameObject& brick = engine::GameObject::Create("Brick", &scene);
  brick.SetLayer(kBuildingLayer);
  bot.detector->Collision.Invoke(brick);  // a bump while held
  Frames(150);  // longer than the walker takes to count as stuck
  EXPECT_EQ(bot.wander->CurrentDestination(), chosen) << "no point chosen while held";
  EXPECT_LT(HorizontalDistance(bot.position(), heldAt), 1e-3f);
  bot.move->SetEnabled(true);
  Frames(60);
  EXPECT_NE(bot.wander->CurrentDestination(), chosen) << "wandering again";
  EXPECT_GT(HorizontalDistance(bot.position(), heldAt), 0.5f);
  EXPECT_TRUE(logCapture.errors().empty());
}

// A building raised over a wanderer carves the ground from under it with nothing
// walkable near enough for the agent to step onto: the walker puts it back on the
// nearest ground left, and it wanders on without a word to the log.
TEST_F(BotMovementTest, AWandererWhoseGroundIsCarvedAwayStepsBackOntoTheMesh) {
  Floor(30.0f);
  Build();
  Bot bot = Spawn(Wanderer(6.0f, 0.25f), {0.0f, 0.0f, 0.0f}, 0.0f);
  StartWandering(bot);
  Frames(3);
  bot.object->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(1);
  Obstacle({0.0f, 0.0f}, {5.0f, 5.0f});  // nothing walkable within the agent's reach of 2 m
  Frames(2);
  for (int frame = 0; frame < 120 && !bot.agent->isOnNavMesh(); ++frame) Frames(1);
  EXPECT_TRUE(bot.agent->isOnNavMesh());
  const glm::vec3 outside = bot.position();
  EXPECT_GT(std::max(std::abs(outside.x), std::abs(outside.z)), 2.5f) << "beside the building, not in it";
  Frames(90);
  EXPECT_GT(HorizontalDistance(bot.position(), outside), 0.5f) << "wandering on";
  EXPECT_TRUE(logCapture.errors().empty()) << logCapture.errors().front();
}

TEST_F(BotMovementTest, PathStatusDecidesAvoidanceAndTheDestination) {
  Floor(30.0f);
  Building();
  Build();
  const glm::vec3 start(-8.0f, 0.0f, 0.0f);
  Bot bot = Spawn({}, start, 90.0f, 3.5f, true);

  bot.move->SetDestination({-8.0f, 0.0f, 6.0f});
  EXPECT_EQ(bot.agent->obstacleAvoidanceType, ObstacleAvoidanceType::Good);
  EXPECT_EQ(bot.move->Destination(), glm::vec3(-8.0f, 0.0f, 6.0f));

  // Walled in: one unit ahead along the new partial path, which leads to a wall.
  engine::NavMeshPath partial;
  bot.agent->CalculatePath({4.0f, 0.0f, 0.0f}, partial);
  ASSERT_EQ(partial.status, engine::NavMeshPathStatus::PathPartial);
  ASSERT_GE(partial.corners.size(), 2u);
  ASSERT_GT(glm::distance(partial.corners[0], partial.corners[1]), 1.0f);
  const glm::vec3 oneAhead = partial.corners[0] + glm::normalize(partial.corners[1] - partial.corners[0]);
  bot.move->SetDestination({4.0f, 0.0f, 0.0f});
  EXPECT_EQ(bot.agent->obstacleAvoidanceType, ObstacleAvoidanceType::None);
  EXPECT_LT(HorizontalDistance(bot.move->Destination(), oneAhead), 0.02f);
  EXPECT_LT(HorizontalDistance(bot.agent->destination(), bot.move->Destination()), 0.05f);
  EXPECT_FALSE(bot.agent->isStopped);

  // Off the mesh: the destination stays.
  const glm::vec3 kept = bot.move->Destination();
  bot.agent->isStopped = true;
  bot.move->SetDestination({100.0f, 0.0f, 100.0f});
  EXPECT_EQ(bot.move->Destination(), kept);
  EXPECT_EQ(bot.agent->obstacleAvoidanceType, ObstacleAvoidanceType::None);
  EXPECT_FALSE(bot.agent->isStopped) << "every call clears the stopped flag";
  EXPECT_LT(HorizontalDistance(bot.agent->destination(), kept), 0.05f);

  bot.move->SetDestination({-2.0f, 0.0f, -4.0f});
  EXPECT_EQ(bot.agent->obstacleAvoidanceType, ObstacleAvoidanceType::Good);
  EXPECT_EQ(bot.move->Destination(), glm::vec3(-2.0f, 0.0f, -4.0f));
  EXPECT_TRUE(logCapture.errors().empty());
}

TEST_F(BotMovementTest, ChaserWalksUpToTheWallAroundItsTargetAndInOnceTheWallGoes) {
  Floor(30.0f);
  engine::NavMeshObstacle& west = Building();  // the survivor stands inside, near its west wall
  Build();
  engine::GameObject& survivor = engine::GameObject::Create("Survivor", &scene);
  survivor.transform().SetPosition({4.0f, 0.0f, 0.0f});
  Bot bot = Spawn(Chaser(), {-8.0f, 0.0f, 0.0f}, 90.0f);
  bot.follow->SetTarget(&survivor.transform());
  EXPECT_FALSE(bot.move->enabled());

  bot.follow->SetEnabled(true);  // the killer bot's activation
  Frames(1);
  EXPECT_TRUE(bot.move->enabled()) << "the first frame starts the chase";
  EXPECT_EQ(bot.agent->obstacleAvoidanceType, ObstacleAvoidanceType::None);
  float topSpeed = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    ASSERT_LE(HorizontalDistance(bot.move->Destination(), bot.position()), 1.05f)
        << "the destination keeps one unit ahead, frame " << frame;
    Frames(1);
    topSpeed = std::max(topSpeed, bot.Speed());
  }
  // At the building (outer box x 3..7, z -2..2), as near as the mesh lets the agent's radius (0.5) go.
  const glm::vec3 at = bot.position();
  const float outside = glm::length(glm::vec2(std::max({3.0f - at.x, 0.0f, at.x - 7.0f}),
                                              std::max({-2.0f - at.z, 0.0f, at.z - 2.0f})));
  EXPECT_GT(outside, 0.3f);
  EXPECT_LT(outside, 0.8f);
  EXPECT_GT(topSpeed, 0.95f) << "the running animation followed the agent";
  EXPECT_LT(bot.Speed(), 0.1f) << "standing at the wall";

  west.SetEnabled(false);  // the wall breaks
  Frames(1);
  EXPECT_EQ(bot.agent->obstacleAvoidanceType, ObstacleAvoidanceType::Good);
  Frames(150);
  EXPECT_LT(HorizontalDistance(bot.position(), survivor.transform().position()), 0.2f);
  EXPECT_TRUE(logCapture.errors().empty());
}

TEST_F(BotMovementTest, StopAndStartFollowSwitchTheMoverAndItsAgent) {
  Floor(20.0f);
  Build();
  Bot bot = Spawn(Chaser(), {-5.0f, 0.0f, 0.0f}, 90.0f);
  bot.follow->SetEnabled(true);
  Frames(5);
  EXPECT_TRUE(bot.move->enabled()) << "started even without a target";
  EXPECT_LT(HorizontalDistance(bot.position(), {-5.0f, 0.0f, 0.0f}), 0.01f);

  engine::GameObject& target = engine::GameObject::Create("Target", &scene);
  target.transform().SetPosition({5.0f, 0.0f, 0.0f});
  bot.follow->StartFollow(&target.transform());
  EXPECT_EQ(bot.follow->Target(), &target.transform());
  Frames(30);
  const float walked = bot.position().x + 5.0f;
  EXPECT_GT(walked, 1.5f);

  EXPECT_FALSE(bot.follow->StopFollow());
  EXPECT_FALSE(bot.move->enabled());
  EXPECT_FALSE(bot.agent->enabled());
  EXPECT_TRUE(bot.agent->isStopped);
  const glm::vec3 stoppedAt = bot.position();
  Frames(20);
  EXPECT_EQ(bot.position(), stoppedAt);

  bot.follow->StartFollow();
  EXPECT_TRUE(bot.move->enabled());
  EXPECT_TRUE(bot.agent->enabled());
  Frames(20);
  EXPECT_FALSE(bot.agent->isStopped);
  EXPECT_GT(bot.position().x, stoppedAt.x + 0.5f) << "the chase goes on";

  bot.follow->SetEnabled(false);
  EXPECT_FALSE(bot.move->enabled());
  EXPECT_FALSE(bot.agent->enabled());
  EXPECT_TRUE(logCapture.errors().empty());
}

TEST_F(BotMovementTest, WandererWithoutRandomnessGoesStraightAheadAtItsMaxDistance) {
  Floor(40.0f);
  Build();
  constexpr float kReach = 4.0f;
  Bot bot = Spawn(Wanderer(kReach, 0.0f), {-15.0f, 0.0f, 0.0f}, 90.0f);
  StartWandering(bot);
  int points = 0;
  glm::vec3 last = bot.wander->CurrentDestination();
  for (int frame = 0; frame < 600 && bot.position().x < 12.0f; ++frame) {
    const glm::vec3 from = bot.position();
    const glm::vec3 heading = bot.object->transform().forward();
    Frames(1);
    if (bot.wander->CurrentDestination() == last) continue;
    last = bot.wander->CurrentDestination();
    ++points;
    EXPECT_LT(HorizontalDistance(last, from + heading * kReach), 0.1f) << "frame " << frame;
  }
  EXPECT_GE(points, 5);
  EXPECT_GT(bot.position().x, 12.0f) << "it kept walking along its heading";
  EXPECT_LT(std::abs(bot.position().z), 0.1f);
}

TEST_F(BotMovementTest, BumpingIntoAnObjectOnTheDetectorsLayersPicksANewPointAtOnce) {
  Floor(30.0f);
  Build();
  Bot bot = Spawn(Wanderer(6.0f, 0.25f, 1 << kBuildingLayer), {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
  bot.object->AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});  // y from -1 to 1
  std::vector<std::string> events;
  auto record = [&events](const char* what) {
    return engine::Handler<engine::GameObject&>(
        [&events, what](engine::GameObject& other) { events.push_back(std::string(what) + " " + other.name()); });
  };
  bot.detector->Collision.Subscribe(record("Collision"));
  bot.detector->CollisionEnter.Subscribe(record("Enter"));
  bot.detector->CollisionExit.Subscribe(record("Exit"));
  StartWandering(bot);
  Frames(5);

  // Two balls dropped onto the bot: one on the default layer, one on the building layer.
  auto drop = [&](const std::string& name, float x, int layer) -> engine::Rigidbody& {
    engine::GameObject& ball = engine::GameObject::Create(name, &scene);
    ball.transform().SetPosition({x, 1.6f, 0.0f});
    ball.SetLayer(layer);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    return ball.AddComponent<engine::Rigidbody>();
  };
  const glm::vec3 chosen = bot.wander->CurrentDestination();
  engine::Rigidbody& plain = drop("Plain", -0.5f, 0);
  Frames(30);
  EXPECT_TRUE(events.empty()) << "outside the mask";
  EXPECT_EQ(bot.wander->CurrentDestination(), chosen);
  EXPECT_LT(plain.transform().position().y, 1.4f) << "the ball came to rest on the bot";

  engine::Rigidbody& brick = drop("Brick", 0.5f, kBuildingLayer);
  glm::vec3 beforeContact = chosen;
  for (int frame = 0; frame < 30 && events.empty(); ++frame) {
    beforeContact = bot.wander->CurrentDestination();
    Frames(1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"Collision Brick", "Enter Brick"}));
  EXPECT_EQ(beforeContact, chosen) << "no point chosen before the bump";
  EXPECT_NE(bot.wander->CurrentDestination(), chosen) << "a new point in the frame of the bump";

  events.clear();
  plain.SetPosition({-10.0f, 5.0f, 0.0f});
  brick.SetPosition({10.0f, 5.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"Exit Brick"}));
  EXPECT_TRUE(logCapture.errors().empty());
}

}  // namespace
}  // namespace stonewall::charactertest
