/*
 * Loads each level of the shipped content into an engine of its own and checks the layout rules
 * that play depends on. These cover the spawners of both sides, agreement between what is drawn,
 * what collides and what blocks navigation, walking distances between the sides, and a camera that
 * shows an approaching killer early enough. Levels are read through one helper that lists
 * components in scene order, which matters because the first tagged spawner of a side is the
 * player's place. A last test loads the levels in turn and compares each with the one before.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/match/CameraShaker.h"
#include "game/match/CameraSwitcher.h"
#include "game/match/CharacterSpawner.h"
#include "game/match/LevelBootstrap.h"
#include "game/match/ThreatFraming.h"
#include "game/ui/start/StartScreen.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFramingTransposer.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

namespace stonewall {
namespace {

// Sets both the range of the parameterised tests and the loop over all levels. The sizes and head
// counts expected of the last level belong to this number.
constexpr int kLevelCount = 10;

std::string LevelName(int number) { return "Level " + std::to_string(number); }

// The killer bots' top speed, as their template sets it (levels may slow them).
float KillerBotSpeed() {
  // Read straight from the content, without an engine. If the template has no agent the result is
  // 0, and the camera test then fails on its speed checks rather than passing with no warning
  // distance.
  std::ifstream file(std::string(STONEWALL_SOURCE_CONTENT_DIR) + "/Prefabs/Bot/BotKiller.json");
  const nlohmann::json bot = nlohmann::json::parse(file);
  for (const nlohmann::json& component : bot["components"]) {
    if (component["type"] == "NavMeshAgent") return component["fields"]["speed"].get<float>();
  }
  return 0.0f;
}

// Height is dropped, so a point on the mesh and a spawner slightly above or below it count as the
// same place.
float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// One level scene of the game's content, loaded the way the level loader loads it.
class LoadedLevel {
 public:
  // The store needs its root before it can install the scenes, and the scenes must be installed
  // before one is loaded by name. The load is only queued by the first call; completing it here
  // means the tests find the scene ready.
  explicit LoadedLevel(int number) {
    auto& store = engine.Module<engine::ResourceStore>();
    store.SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    store.InstallScenes(engine.scenes());
    engine.scenes().LoadSceneAsync(LevelName(number));
    engine.scenes().CompletePending();
    scene = engine.scenes().GetSceneByName(LevelName(number));
  }

  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    scene->FindComponents(out);
    return out;
  }
  // The spawners of one side in the order the bootstrap will meet them.
  std::vector<CharacterSpawner*> Side(CharacterType type) const {
    // Filtering keeps the scene order, which the numbered names and the choice of the player's
    // place rest on.
    std::vector<CharacterSpawner*> out;
    for (CharacterSpawner* spawner : All<CharacterSpawner>()) {
      if (spawner->CharacterType == type) out.push_back(spawner);
    }
    return out;
  }
  // The front entry stands for the player's place on that side, or for the killer that will follow
  // a survivor player. The list can be empty, so the layout test asserts that it is not.
  std::vector<CharacterSpawner*> Tagged(CharacterType type) const {
    std::vector<CharacterSpawner*> out;
    for (CharacterSpawner* spawner : Side(type)) {
      if (spawner->gameObject().CompareTag(LevelBootstrap::_playerSpawnerTag)) out.push_back(spawner);
    }
    return out;
  }
  // The walkable ground's box (its object is not turned).
  engine::NavMeshSource* Ground() const {
    // Takes the first walkable source, which is enough as a level may have only one. The result is
    // null without one, and the two corner methods below follow it unchecked.
    for (engine::NavMeshSource* source : All<engine::NavMeshSource>()) {
      if (source->kind == engine::NavSurface::Walkable) return source;
    }
    return nullptr;
  }
  // Half the size is taken off the centre in local space and then brought into the world. With a
  // centre of 0 and a size of 24 the local corner is at -12. It stays the lowest corner only
  // because the ground is not turned.
  glm::vec3 GroundMin() const { return Ground()->transform().TransformPoint(Ground()->center - Ground()->size * 0.5f); }
  glm::vec3 GroundMax() const { return Ground()->transform().TransformPoint(Ground()->center + Ground()->size * 0.5f); }
  int ObstacleCount() const {
    int count = 0;
    // The comparison adds 1 for an obstacle and 0 for anything else.
    for (engine::NavMeshSource* source : All<engine::NavMeshSource>()) count += source->kind == engine::NavSurface::Obstacle;
    return count;
  }
  void Frames(int count) {
    // Sixty steps make a second, so 150 frames are 2.5 seconds and 90 are 1.5.
    for (int i = 0; i < count; ++i) engine.Tick(1.0f / 60.0f);
  }

  engine::Engine engine;
  engine::Scene* scene = nullptr;
};

class LevelLayoutTest : public ::testing::TestWithParam<int> {
 protected:
  LevelLayoutTest() : level(GetParam()) {}
  // The level loads in the constructor, where a fatal assertion cannot be used, so the result is
  // checked here, before a test body touches the scene.
  void SetUp() override { ASSERT_NE(level.scene, nullptr) << LevelName(GetParam()); }

  LoadedLevel level;
};

TEST_P(LevelLayoutTest, HoldsOneBootstrapAndSpawnersOfBothSides) {
  const auto bootstraps = level.All<LevelBootstrap>();
  ASSERT_EQ(bootstraps.size(), 1u);
  EXPECT_FLOAT_EQ(bootstraps[0]->StartTimer(), 3.0f) << "the countdown beeps last three seconds";

  const auto spawners = level.All<CharacterSpawner>();
  for (CharacterSpawner* spawner : spawners) {
    SCOPED_TRACE(spawner->gameObject().name());
    EXPECT_TRUE(spawner->CharacterType == CharacterType::Killer || spawner->CharacterType == CharacterType::Survivor);
    EXPECT_EQ(spawner->Bot(), nullptr) << "nothing spawns before the bootstrap initialises the level";
  }
  const auto killers = level.Side(CharacterType::Killer);
  const auto survivors = level.Side(CharacterType::Survivor);
  // No spawner may fall outside the two sides, or it would be missing from both lists and go
  // unchecked.
  EXPECT_EQ(killers.size() + survivors.size(), spawners.size());
  EXPECT_GE(killers.size(), 1u);
  EXPECT_LE(killers.size(), 3u);
  // A killer player wins only through killer bots noticing that no survivor is
  // left: wherever the killer side is open, one must stay besides the player.
  if (GetParam() >= StartScreen::KillerUnlockLevel) {
    EXPECT_GE(killers.size(), 2u);
  }
  EXPECT_GE(survivors.size(), 3u);
  EXPECT_LE(survivors.size(), 8u);
  // The names count from 1 in scene order, so a spawner moved or inserted in the scene without
  // renaming the rest fails here.
  for (std::size_t i = 0; i < killers.size(); ++i) EXPECT_EQ(killers[i]->gameObject().name(), "KillerSpawner " + std::to_string(i + 1));
  for (std::size_t i = 0; i < survivors.size(); ++i) EXPECT_EQ(survivors[i]->gameObject().name(), "SurvivorSpawner " + std::to_string(i + 1));

  // The player's place on each side is the first tagged one: the most central of them.
  for (CharacterType side : {CharacterType::Killer, CharacterType::Survivor}) {
    // Distance from the middle is taken along x alone. With tagged places at x = -1 and 5 the one
    // at -1 has to come first; a tie is accepted.
    const auto tagged = level.Tagged(side);
    ASSERT_FALSE(tagged.empty()) << "side " << static_cast<int>(side);
    for (CharacterSpawner* other : tagged) {
      EXPECT_LE(std::abs(tagged.front()->transform().position().x), std::abs(other->transform().position().x))
          << tagged.front()->gameObject().name() << " is not the most central of " << other->gameObject().name();
    }
  }

  // Each spawner stands inside the arena and faces its middle.
  const glm::vec3 low = level.GroundMin(), high = level.GroundMax();
  const glm::vec3 middle = (low + high) * 0.5f;
  for (CharacterSpawner* spawner : spawners) {
    SCOPED_TRACE(spawner->gameObject().name());
    const glm::vec3 at = spawner->transform().position();
    EXPECT_GT(at.x, low.x);
    EXPECT_LT(at.x, high.x);
    EXPECT_GT(at.z, low.z);
    EXPECT_LT(at.z, high.z);
    const glm::vec3 forward = spawner->transform().forward();
    // Flattened to the ground before it is normalised. A spawner exactly in the middle would have
    // no direction, and the comparison below would fail.
    const glm::vec2 toMiddle = glm::normalize(glm::vec2(middle.x - at.x, middle.z - at.z));
    // Both vectors are about one unit long, so 0.99 allows a turn of roughly 8 degrees away from
    // the middle.
    EXPECT_GT(glm::dot(glm::vec2(forward.x, forward.z), toMiddle), 0.99f);
    // A level gaze also keeps the flattened vector above at full length.
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
  }
}

TEST_P(LevelLayoutTest, WhatBlocksIsWhatIsSeenOnTheRightLayers) {
  const int ground = engine::Layers::NameToLayer("Ground");
  const int obstacle = engine::Layers::NameToLayer("Obstacle");
  int walkable = 0;
  for (engine::NavMeshSource* source : level.All<engine::NavMeshSource>()) {
    const engine::GameObject& object = source->gameObject();
    SCOPED_TRACE(object.name());
    // Counted along the way, as a second walkable piece would leave the ground's corners, and
    // every distance derived from them, describing only part of the arena.
    walkable += source->kind == engine::NavSurface::Walkable;
    EXPECT_EQ(object.layer(), source->kind == engine::NavSurface::Walkable ? ground : obstacle);
    const auto* collider = object.GetComponent<engine::BoxCollider>();
    const auto* renderer = object.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(renderer, nullptr);
    // Size and centre must be equal in collider, picture and navigation source, or characters
    // would stop at something unseen or walk through something drawn.
    EXPECT_EQ(collider->size(), source->size);
    EXPECT_EQ(collider->center(), source->center);
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_EQ(renderer->mesh, engine::MeshKind::Box);
    EXPECT_EQ(renderer->size, source->size);
    EXPECT_EQ(renderer->center, source->center);
  }
  EXPECT_EQ(walkable, 1);
  // And nothing solid is left out of the navigation mesh.
  for (engine::BoxCollider* collider : level.All<engine::BoxCollider>()) {
    EXPECT_NE(collider->gameObject().GetComponent<engine::NavMeshSource>(), nullptr) << collider->gameObject().name();
  }
}

TEST_P(LevelLayoutTest, TheNavigationMeshJoinsEverySurvivorToEveryKiller) {
  engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
  EXPECT_TRUE(world.hasMesh()) << "the load builds the mesh";
  // Built again here although the load has already done it, so that a failure reports its reason
  // and the figures printed below belong to this build.
  ASSERT_TRUE(world.BuildFromScene(*level.scene)) << world.lastError();
  std::printf("[ nav      ] %s: %.1f ms, %d tiles, %d polygons\n", LevelName(GetParam()).c_str(),
              world.lastBuildMilliseconds(), world.tileCount(), world.polygonCount());
  RecordProperty("nav_build_ms", std::to_string(world.lastBuildMilliseconds()));

  const glm::vec3 low = level.GroundMin(), high = level.GroundMax();
  // The upper face of the ground box, where characters stand.
  const float top = high.y;
  // The arena's extent along z is the yardstick for the walking distances below, so they scale
  // with the level.
  const float depth = high.z - low.z;
  // Nothing beyond the arena's ground.
  for (const glm::vec3& outside : {glm::vec3(high.x + 3, top, 0), glm::vec3(low.x - 3, top, 0), glm::vec3(0, top, high.z + 3),
                                   glm::vec3(0, top, low.z - 3)}) {
    engine::NavMeshHit hit;
    // The points lie 3 beyond the edge and the search reaches 2.5, so a hit would mean that the
    // mesh sticks out by half a unit or more.
    EXPECT_FALSE(engine::NavMesh::SamplePosition(outside, hit, 2.5f, engine::NavMesh::AllAreas));
  }
  // Every spawner stands on the mesh, on the ground.
  for (CharacterSpawner* spawner : level.All<CharacterSpawner>()) {
    SCOPED_TRACE(spawner->gameObject().name());
    const glm::vec3 at = spawner->transform().position();
    engine::NavMeshHit hit;
    // The search starts half a unit above the spawner and reaches 1, so small differences in
    // height do not matter. The tight horizontal limit below then tells standing on the mesh from
    // standing near it.
    ASSERT_TRUE(engine::NavMesh::SamplePosition(at + glm::vec3(0, 0.5f, 0), hit, 1.0f, engine::NavMesh::AllAreas));
    EXPECT_LT(Horizontal(hit.position, at), 0.05f);
    EXPECT_NEAR(hit.position.y, top, 0.15f);
  }
  // Survivors can be reached from every killer, and start a third of the arena away at least.
  const auto killers = level.Side(CharacterType::Killer);
  for (CharacterSpawner* survivor : level.Side(CharacterType::Survivor)) {
    for (CharacterSpawner* killer : killers) {
      SCOPED_TRACE(survivor->gameObject().name() + " to " + killer->gameObject().name());
      const glm::vec3 from = survivor->transform().position(), to = killer->transform().position();
      engine::NavMeshPath path;
      ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path));
      // The status and the last corner are checked besides the return value, so a route that stops
      // short of the killer does not pass.
      EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
      ASSERT_FALSE(path.corners.empty());
      EXPECT_LT(Horizontal(path.corners.back(), to), 0.1f);
      // Measured along the route, not in a straight line, so walls between the two count in
      // favour. In an arena 36 deep it must be at least 12.
      EXPECT_GE(path.Length(), depth / 3.0f);
    }
  }
  // The player survivor and the killer that will follow it start farther apart still.
  const glm::vec3 player = level.Tagged(CharacterType::Survivor).front()->transform().position();
  const glm::vec3 follower = level.Tagged(CharacterType::Killer).front()->transform().position();
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(player, follower, engine::NavMesh::AllAreas, path));
  // In an arena 30 deep this asks for a walk of at least 18, where other pairs need 10.
  EXPECT_GE(path.Length(), depth * 0.6f);
}

TEST_P(LevelLayoutTest, TheCameraRigFramesTheArenaThenFollowsThePlayer) {
  // The brain picks its live camera as frames run, so a few must pass before it is asked.
  level.Frames(3);
  engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->gameObject().CompareTag("MainCamera"));
  auto* brain = main->gameObject().GetComponent<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);

  const auto switchers = level.All<CameraSwitcher>();
  ASSERT_EQ(switchers.size(), 1u);
  CameraSwitcher& switcher = *switchers[0];
  ASSERT_EQ(switcher.CameraTypeBinds.size(), 2u);
  EXPECT_EQ(switcher.CameraTypeBinds[0].Type, CameraType::StartScreen);
  EXPECT_EQ(switcher.CameraTypeBinds[1].Type, CameraType::Follow);
  // The order of the binds is fixed by the two checks above, which is why the cameras can be taken
  // by index.
  engine::VirtualCamera* start = switcher.CameraTypeBinds[0].VCam.Get();
  engine::VirtualCamera* follow = switcher.CameraTypeBinds[1].VCam.Get();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(brain->ActiveVirtualCamera(), start) << "the start screen shows the level from the load on";

  // The whole arena, walls included, is in the portrait picture, looked at from high up.
  const glm::vec3 low = level.GroundMin(), high = level.GroundMax();
  for (const glm::vec3& corner : {glm::vec3(low.x, high.y, low.z), glm::vec3(high.x, high.y, low.z), glm::vec3(low.x, high.y, high.z),
                                  glm::vec3(high.x, high.y, high.z)}) {
    const glm::vec3 onScreen = main->WorldToScreenPoint(corner);
    // A point behind the camera can still project to coordinates within the picture, so the depth
    // is checked too.
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_GE(onScreen.x, 0.0f);
    EXPECT_LE(onScreen.x, static_cast<float>(engine::Screen::width));
    EXPECT_GE(onScreen.y, 0.0f);
    EXPECT_LE(onScreen.y, static_cast<float>(engine::Screen::height));
  }
  // The downward part of the viewing direction gives the pitch: a forward y of -0.8 is about 53
  // degrees and passes.
  EXPECT_GT(glm::degrees(std::asin(-main->transform().forward().y)), 50.0f);

  // What the match does with the player's place: the following camera shows a
  // few metres round it, and near a wall slides towards the middle rather than
  // show the fields beyond.
  ASSERT_NE(follow->gameObject().GetComponent<engine::CameraFramingTransposer>(), nullptr);
  engine::CameraNoise* noise = follow->Noise();
  ASSERT_NE(noise, nullptr);
  // Must be silent before the shake, or the last check of this test would prove nothing.
  EXPECT_EQ(noise->amplitudeGain, 0.0f);
  // No player exists in this test, so the spawner's own transform plays the part. Moving it
  // further down moves the spawner itself.
  engine::Transform& player = level.Tagged(CharacterType::Survivor).front()->transform();
  switcher.SetFollowTarget(player);
  switcher.SwitchCamera(CameraType::Follow);
  // Time enough for the blend to finish, which the two checks that follow confirm.
  level.Frames(150);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
  EXPECT_FALSE(brain->IsBlending());
  // A killer bot comes into the picture (less the indicators' margin) at least
  // two seconds' run away, from wherever in the arena it can come, on a portrait
  // and on a landscape phone; and the view is not pulled back much further than that.
  const auto bootstraps = level.All<LevelBootstrap>();
  ASSERT_EQ(bootstraps.size(), 1u);
  // A level's own speed counts when it is above 0; otherwise the template's applies.
  const float speed = bootstraps[0]->KillerBotSpeed() > 0.0f ? bootstraps[0]->KillerBotSpeed() : KillerBotSpeed();
  EXPECT_LE(speed, KillerBotSpeed()) << "no faster than the template";
  // The distance a killer covers in two seconds: at a speed of 3 it is 6.
  const float warning = 2.0f * speed;
  ASSERT_GT(warning, 0.0f);
  auto* framing = follow->gameObject().GetComponent<ThreatFraming>();
  ASSERT_NE(framing, nullptr);
  // The view has to reach at least as far as the warning distance, or the checks at the picture's
  // edges could not hold in open ground.
  EXPECT_GE(framing->ViewRadius(), warning);
  // The walkable ground: the ground less the boundary walls round it.
  const glm::vec3 walkLow = level.GroundMin() + glm::vec3(1.0f, 0.0f, 1.0f);
  const glm::vec3 walkHigh = level.GroundMax() - glm::vec3(1.0f, 0.0f, 1.0f);
  // Copied as a value, since the transform it comes from is moved about by the loop below.
  const glm::vec3 survivorStart = player.position();
  const glm::vec3 killerStart = level.Tagged(CharacterType::Killer).front()->transform().position();
  // The screen size is shared by the whole process, so it is remembered here and put back after
  // the loop. The loop uses only checks that carry on after a failure; one that returned early
  // would leave the changed size to later tests.
  const int portraitWidth = engine::Screen::width, portraitHeight = engine::Screen::height;
  struct Place {
    const char* name;
    glm::vec3 at;
  };
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
    for (const Place& place : {Place{"survivor start", survivorStart}, Place{"killer start", killerStart},
                               Place{"middle", glm::vec3(0.0f, survivorStart.y, 0.0f)}}) {
      SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y << " at the " << place.name);
      engine::Screen::width = size.x;
      engine::Screen::height = size.y;
      player.SetPosition(place.at);
      // The target has jumped and the picture may have changed shape, so the camera gets a second
      // and a half to settle before anything is measured.
      level.Frames(90);
      const glm::vec2 screen(static_cast<float>(size.x), static_cast<float>(size.y));
      const glm::vec3 at = main->WorldToScreenPoint(player.position());
      // The player keeps to the middle of the picture, clear of the panels round it.
      EXPECT_NEAR(at.x, screen.x * 0.5f, screen.x * 0.16f);
      // On a height of 960 this allows about 154 pixels either side of 480, room for the view to
      // slide away from a wall.
      EXPECT_NEAR(at.y, screen.y * 0.5f, screen.y * 0.16f);
      // In portrait the margin is 27 pixels at the sides and 48 at top and bottom.
      const glm::vec2 margin = 0.05f * screen;
      float nearestEdge = 1e9f;
      for (int i = 0; i < 36; ++i) {
        // Directions go round the player in steps of 10 degrees, so 36 of them close the circle.
        const glm::vec3 way(std::cos(glm::radians(10.0f * i)), 0.0f, std::sin(glm::radians(10.0f * i)));
        glm::vec3 killer = player.position() + way * warning;
        // A killer cannot stand beyond the walls, so a place out there is pulled back to the edge.
        // With the player at x = 10, a warning of 6 and an edge at 12, it is tried at 12 and not
        // at 16. Passing its own height as both bounds leaves y alone.
        killer = glm::clamp(killer, glm::vec3(walkLow.x, killer.y, walkLow.z), glm::vec3(walkHigh.x, killer.y, walkHigh.z));
        const glm::vec3 seen = main->WorldToScreenPoint(killer);
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_GE(seen.x, margin.x) << "at " << 10 * i << " degrees";
        EXPECT_LE(seen.x, screen.x - margin.x) << "at " << 10 * i << " degrees";
        EXPECT_GE(seen.y, margin.y) << "at " << 10 * i << " degrees";
        EXPECT_LE(seen.y, screen.y - margin.y) << "at " << 10 * i << " degrees";
        // Unlike the killer's place, the rim is not pulled back to the walls, because it measures
        // how far the camera is drawn back and not who can be seen.
        const glm::vec3 rim = main->WorldToScreenPoint(player.position() + way * framing->ViewRadius());
        // Keeps the smallest gap between any rim point and any side of the picture. It turns
        // negative when the rim runs out of the picture, which still counts as tight framing.
        nearestEdge = std::min({nearestEdge, rim.x, screen.x - rim.x, rim.y, screen.y - rim.y});
      }
      // On a 540 by 960 screen the closest rim point has to come within 108 pixels of a side.
      EXPECT_LT(nearestEdge, 0.2f * std::min(screen.x, screen.y)) << "framed tightly, not far off";
      // Of the fields beyond the far wall a portrait picture shows at most a strip
      // at its top (screen y grows upwards), where the countdown sits; a landscape
      // one keeps the player in its middle.
      const glm::vec3 farWall = main->WorldToScreenPoint(glm::vec3(player.position().x, 0.0f, level.GroundMax().z));
      if (size.y > size.x) {
        // On a height of 960 the far wall has to appear above y = 672.
        EXPECT_LT((screen.y - farWall.y) / screen.y, 0.3f) << "share of the picture beyond the far wall";
      }
    }
  }
  engine::Screen::width = portraitWidth;
  engine::Screen::height = portraitHeight;

  // The shaker works on the following camera.
  const auto shakers = level.All<CameraShaker>();
  ASSERT_EQ(shakers.size(), 1u);
  shakers[0]->Shake();
  // Checked without running a frame, so the shake has to raise the gain within the call itself.
  EXPECT_GT(noise->amplitudeGain, 0.0f);
}

// The end of the range is not included, hence the added 1. The generated names leave out the space
// of the scene names, because test names may not contain one.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelLayoutTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Across the levels: arenas, clutter and sides grow, and so does the time to survive.
TEST(LevelProgressionTest, LevelsGrowAndSomeTagSeveralPlayerSpawners) {
  // Starting from 0 lets the first level pass the comparisons as long as its own values are
  // positive.
  float lastTimer = 0.0f, lastArea = 0.0f;
  int lastObstacles = 0;
  std::size_t lastKillers = 0, lastSurvivors = 0;
  int severalTagged = 0;
  for (int number = 1; number <= kLevelCount; ++number) {
    SCOPED_TRACE(LevelName(number));
    // Each pass has an engine of its own that goes with it, so only plain numbers are carried over
    // to the next level, never pointers into the scene.
    LoadedLevel level(number);
    ASSERT_NE(level.scene, nullptr);
    const auto bootstraps = level.All<LevelBootstrap>();
    ASSERT_EQ(bootstraps.size(), 1u);
    const glm::vec3 size = level.GroundMax() - level.GroundMin();
    const float area = size.x * size.z;
    // Timer and area must grow with each level, while obstacles and head counts may stay level but
    // not drop.
    EXPECT_GT(bootstraps[0]->LevelTimer(), lastTimer);
    EXPECT_GT(area, lastArea);
    EXPECT_GE(level.ObstacleCount(), lastObstacles);
    EXPECT_GE(level.Side(CharacterType::Killer).size(), lastKillers);
    EXPECT_GE(level.Side(CharacterType::Survivor).size(), lastSurvivors);
    lastTimer = bootstraps[0]->LevelTimer();
    lastArea = area;
    lastObstacles = level.ObstacleCount();
    lastKillers = level.Side(CharacterType::Killer).size();
    lastSurvivors = level.Side(CharacterType::Survivor).size();
    // Adds at most 1 for a level, even when both sides have several tagged places.
    severalTagged += level.Tagged(CharacterType::Killer).size() > 1 || level.Tagged(CharacterType::Survivor).size() > 1;
    if (number == 1) {
      EXPECT_LE(std::max(size.x, size.z), 26.0f) << "the first arena is a small one";
    }
    if (number == kLevelCount) {
      EXPECT_GE(std::min(size.x, size.z), 36.0f) << "the last arena is a big one";
    }
  }
  // After the loop these hold the figures of the last level, which has to reach the upper limits
  // that the layout test sets for both sides.
  EXPECT_EQ(lastKillers, 3u);
  EXPECT_EQ(lastSurvivors, 8u);
  EXPECT_GE(severalTagged, 2);
}

}  // namespace
}  // namespace stonewall
