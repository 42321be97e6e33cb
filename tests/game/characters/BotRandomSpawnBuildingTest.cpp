#include <gtest/gtest.h>

#include <vector>

#include "game/building/Building.h"
#include "game/building/BuildingSpawner.h"
#include "game/characters/BotRandomSpawnBuilding.h"
#include "game/support/ArenaFixture.h"
#include "platform/random/Random.h"

namespace stonewall::testing {
namespace {

// A survivor bot's builder: the place point 2 units ahead, a marker box standing on
// it that sees "Obstacle", and the random attempts on top.
class BotRandomSpawnBuildingTest : public ArenaTest {
 protected:
  BotRandomSpawnBuilding& Builder(const glm::vec3& position, float minCooldown, float maxCooldown) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Builder",
      "components": [
        {"type": "BuildingSpawner", "fields": {"PlacePoint": "PlacePoint", "Checker": "Marker"}},
        {"type": "BotRandomSpawnBuilding", "fields": {"BuildingSpawner": ".", "MinCooldown": 1, "MaxCooldown": 3}}
      ],
      "children": [
        {"name": "PlacePoint", "transform": {"position": [0, 0, 2]}},
        {"name": "Origin", "transform": {"position": [0, 0.5, 2]}},
        {"name": "Marker", "transform": {"position": [0, 0.5, 2], "scale": [2.2, 1, 0.8]},
         "components": [
           {"type": "MeshRenderer", "enabled": false},
           {"type": "PlaceChecker", "fields": {"origin": "Origin", "CheckerRenderer": "Marker"}}
         ]}
      ]
    })");
    document["components"][1]["fields"]["MinCooldown"] = minCooldown;
    document["components"][1]["fields"]["MaxCooldown"] = maxCooldown;
    document["children"][2]["components"][1]["fields"]["CheckLayers"] = Mask({"Obstacle"});
    engine::GameObject& builder = Spawn(document, position);
    auto& spawner = *builder.GetComponent<BuildingSpawner>();
    spawner.Initialize(factory(), audio());
    spawner.OnBuildingSpawned.Subscribe(engine::Handler<Building&>([this](Building& b) { spawned.push_back(&b); }));
    return *builder.GetComponent<BotRandomSpawnBuilding>();
  }

  std::vector<Building*> spawned;
};

TEST_F(BotRandomSpawnBuildingTest, FixedCooldownTriesEveryTwoSecondsWhetherOrNotThePlaceIsFree) {
  struct Case {
    const char* name;
    bool blocked;
    int buildings;
  };
  const Case cases[] = {{"a free place", false, 3}, {"a blocked place", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spawned.clear();
    const glm::vec3 centre = At(static_cast<float>(&c - cases) * 15.0f, 0, 0);
    if (c.blocked) Block("Rock", centre + glm::vec3(0, 0.5f, 2), {0.5f, 0.5f, 0.5f}, "Obstacle");
    BotRandomSpawnBuilding& bot = Builder(centre, 2.0f, 2.0f);
    Frames(1);
    EXPECT_NEAR(bot.RemainingCooldown(), 2.0f - kFrame, 1e-4f) << "drawn on the first frame";
    Seconds(6.5f);
    EXPECT_EQ(static_cast<int>(spawned.size()), c.buildings);
    // Three attempts made either way: the fourth is half an interval away (an
    // interval may take one frame more when 120 frame times add up to just under 2).
    EXPECT_NEAR(bot.RemainingCooldown(), 1.5f, 4.0f * kFrame);
    bot.SetEnabled(false);
    Seconds(3.0f);
    EXPECT_EQ(static_cast<int>(spawned.size()), c.buildings) << "no attempts while disabled";
  }
}

TEST_F(BotRandomSpawnBuildingTest, DrawsCooldownsFromTheWholeInterval) {
  engine::Random::InitState(5);
  BotRandomSpawnBuilding& bot = Builder(At(0, 0, 0), 1.0f, 3.0f);
  bot.BuildingSpawner.Reset(nullptr);  // only the draws matter here
  float lowest = 10.0f;
  float highest = 0.0f;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const float before = bot.RemainingCooldown();
    Frames(1);
    const float after = bot.RemainingCooldown();
    if (frame == 0 || after > before) {  // a new draw, less the frame it was drawn in (not on the first)
      const float drawn = frame == 0 ? after + kFrame : after;
      lowest = std::min(lowest, drawn);
      highest = std::max(highest, drawn);
      EXPECT_GE(drawn, 1.0f - 1e-4f);
      EXPECT_LE(drawn, 3.0f + 1e-4f);
    }
  }
  EXPECT_LT(lowest, 1.3f);
  EXPECT_GT(highest, 2.7f);
}

}  // namespace
}  // namespace stonewall::testing
