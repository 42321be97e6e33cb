/*
 * Runs the characters made by the game's factory from the shipped templates through whole scenes:
 * standing still before activation, a hunt to the death, a corridor closed by a building, and a
 * player's death in a running match. The template tests first build a floor, with walls where
 * needed, in physics and in the navigation mesh, then create characters, activate them and step
 * frames until something happens or a frame limit runs out. The observer tests enter the match
 * through the state machine instead and strike the survivor directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "framework/input/LayerTrigger.h"
#include "game/building/Building.h"
#include "game/building/BuildingDamageReceiver.h"
#include "game/building/BuildingSpawner.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/AttackRange.h"
#include "game/characters/BotAttack.h"
#include "game/characters/BotFollow.h"
#include "game/characters/BotRandomPoint.h"
#include "game/characters/BotRandomSpawnBuilding.h"
#include "game/characters/Killer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/MoveAlongAgent.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/PlayerDeathObserver.h"
#include "game/characters/Survivor.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/match/Level.h"
#include "game/match/MPMember.h"
#include "game/support/ArenaFixture.h"
#include "platform/content/ResourceStore.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/ui/Text.h"

namespace stonewall::testing {
namespace {

// Distance on the ground plane. Height is left out, so a body settling on the floor does not count
// as having walked.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The characters made by the game's factory from the shipped templates, in an
// arena of our own: a floor with walls, solid to physics and to the navigation
// mesh, which replaces the level's mesh for the test.
class CharacterTemplatesTest : public ArenaTest {
 protected:
  // A fixed seed, set after the ArenaTest base is constructed, makes the random draws that follow
  // start from the same point in each test.
  CharacterTemplatesTest() { engine::Random::InitState(7); }

  struct Wall {
    glm::vec3 center;  // from the arena's centre
    glm::vec3 size;
  };

  // Puts the same boxes into physics and into the navigation input, so what blocks a body also
  // blocks a path. Call it before creating characters, whose agents need the mesh. A failed build
  // is recorded as a fatal failure but returns from this function alone.
  void BuildArena(const std::vector<Wall>& walls) {
    Ground();
    engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
    engine::NavBuildInput input;
    input.settings = world.buildSettings;
    // One unit thick and centred half a unit down, so its top lies at height 0. It reaches 15
    // units from the centre along X and Z.
    input.AddBox(glm::translate(glm::mat4(1.0f), At(0, -0.5f, 0)), glm::vec3(0.0f), {30.0f, 1.0f, 30.0f},
                 engine::NavSurface::Walkable);
    for (const Wall& wall : walls) {
      Block("Wall", At(wall.center.x, wall.center.y, wall.center.z), wall.size, "Obstacle");
      input.AddBox(glm::translate(glm::mat4(1.0f), At(wall.center.x, wall.center.y, wall.center.z)), glm::vec3(0.0f),
                   wall.size, engine::NavSurface::Obstacle);
    }
    // The bounds are taken from the boxes, so this comes after the last one is added and before
    // the build.
    input.FitBoundsToGeometry();
    ASSERT_TRUE(world.Build(input)) << world.lastError();
  }

  // Returns the status rather than a yes or no, because the corridor test has to tell a complete
  // path from one that stops part of the way.
  static engine::NavMeshPathStatus PathStatus(const glm::vec3& from, const glm::vec3& to) {
    engine::NavMeshPath path;
    engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path);
    return path.status;
  }

  // Finds a component on the owner's own object, or on the named child when a name is given, as
  // with the survivor bot's "Wander", "Walk" and "Builder" children.
  template <typename T>
  static T& Part(engine::Component& owner, const char* child = nullptr) {
    engine::GameObject& object = child ? owner.transform().Find(child)->gameObject() : owner.gameObject();
    T* part = object.GetComponent<T>();
    EXPECT_NE(part, nullptr) << child;
    return *part;
  }
};

TEST_F(CharacterTemplatesTest, EachTemplateLoadsCarriesWhatItsFactoryTakesAndStandsStillUntilActivated) {
  // Checks the stored resources first, so that broken content is reported as such and not just as
  // a missing part further down.
  EXPECT_NO_THROW(engine::ResourceStore::Current().ValidateAll());
  BuildArena({});
  const int damageLayer = Layer("DamageReceiver");

  // Six units separate neighbours, which keeps the three apart while they are expected to stand
  // still.
  stonewall::Survivor& player = factory().CreateSurvivorPlayer(At(-6, 0, 0));
  KillerBot& killer = factory().CreateKillerBot(At(0, 0, 0));
  SurvivorBot& bot = factory().CreateSurvivorBot(At(6, 0, 0));

  // The player's survivor: the death, the building and the walking wired.
  ASSERT_NE(player.SurvivorDamageReceiver.Get(), nullptr);
  ASSERT_NE(player.DeathObserver.Get(), nullptr);
  EXPECT_EQ(player.DeathObserver->PlayerDamageReceiver(), player.SurvivorDamageReceiver.Get());
  ASSERT_NE(player.BuildingSpawner.Get(), nullptr);
  EXPECT_NE(player.BuildingSpawner->Checker(), nullptr);
  ASSERT_NE(player.Move.Get(), nullptr);
  EXPECT_FALSE(player.Move->enabled());
  EXPECT_GT(player.Move->Speed, 0.0f);
  ASSERT_NE(player.Animator(), nullptr) << "the player's survivor skin is on";

  // The killer bot: its range listens from the start, the rest waits for activation.
  ASSERT_NE(killer.Attack(), nullptr);
  ASSERT_NE(killer.Animator(), nullptr) << "a killer skin is on";
  EXPECT_FALSE(killer.Animator()->SpeedAlongInput);
  EXPECT_FALSE(killer.Attack()->enabled());
  EXPECT_FALSE(Part<BotFollow>(killer).enabled());
  EXPECT_TRUE(Part<AttackRange>(killer).enabled());
  ASSERT_NE(Part<AttackRange>(killer).Trigger.Get(), nullptr);
  engine::GameObject& range = Part<AttackRange>(killer).Trigger->gameObject();
  EXPECT_EQ(range.layer(), Layer("Ignore Raycast")) << "the weapon's and the builders' queries must not meet it";
  EXPECT_TRUE(range.GetComponent<engine::Collider>()->isTrigger());
  EXPECT_TRUE(Part<engine::Rigidbody>(killer).isKinematic()) << "the agent moves the body";

  // The survivor bot: dies like any survivor, ahead of buildings for a killer.
  ASSERT_NE(bot.DamageReceiver(), nullptr);
  ASSERT_NE(bot.Animator(), nullptr);
  // The single building of this test, made for its priority. The count of 1 before activation
  // refers to it.
  Building& building = factory().CreateBuilding(At(0, 0, 8));
  EXPECT_GT(bot.DamageReceiver()->Priority(), building.DamageReceiver()->Priority());
  EXPECT_EQ(player.SurvivorDamageReceiver->Priority(), bot.DamageReceiver()->Priority());
  EXPECT_TRUE(Part<engine::Rigidbody>(bot).isKinematic());

  // A chase is winnable both ways: the player's survivor outruns killer bots (its
  // buildings cost it standing time), and killers of either kind outrun the bots
  // they hunt, which wander rather than flee.
  const float playerSurvivor = player.Move->Speed;
  const float killerBot = Part<engine::NavMeshAgent>(killer).speed;
  const float survivorBot = Part<engine::NavMeshAgent>(bot).speed;
  // This killer is created for its speed alone and is never activated.
  const float playerKiller = factory().CreateKillerPlayer(At(0, 0, -8), nullptr).Move->Speed;
  // With a killer bot at 4 units per second, for example, the player's survivor would have to run
  // at 4 or more but below 4.8.
  EXPECT_GE(playerSurvivor, killerBot);
  EXPECT_LT(playerSurvivor, killerBot * 1.2f) << "but not by so much that killer bots never catch up";
  EXPECT_GT(killerBot, survivorBot);
  EXPECT_GT(playerKiller, survivorBot);

  // The receiver flag says whether the object must be on the DamageReceiver layer. The comparison
  // below works both ways, so a killer on that layer fails just as a survivor off it does.
  struct Body {
    const char* name;
    engine::Component* root;
    bool receiver;
  };
  const Body bodies[] = {{"player", &player, true}, {"killer", &killer, false}, {"bot", &bot, true}};
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.name);
    engine::GameObject& object = b.root->gameObject();
    auto* body = object.GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isTrigger());
    EXPECT_EQ(object.layer() == damageLayer, b.receiver) << "only survivors stand where a weapon hits";
  }
  for (IBot* badged : std::vector<IBot*>{&killer, &bot}) {
    ASSERT_NE(badged->MPMember(), nullptr);
    ASSERT_NE(badged->MPMember()->NameText(), nullptr);
    EXPECT_FALSE(badged->MPMember()->NameText()->text.empty()) << "a nickname is drawn";
  }

  std::vector<glm::vec3> start;
  // Positions are stored in the order of bodies, so the pointer difference in the next loop picks
  // the matching one and start[2] is the survivor bot's.
  for (const Body& b : bodies) start.push_back(b.root->transform().position());
  Seconds(1.5f);
  for (const Body& b : bodies) {
    EXPECT_LT(Flat(b.root->transform().position(), start[&b - bodies]), 0.05f) << b.name << " moved before activation";
  }
  EXPECT_EQ(Live<Building>().size(), 1u) << "nobody built before activation";

  player.Activate();
  killer.Activate();
  bot.Activate();
  EXPECT_TRUE(player.Move->enabled());
  // Activation must switch on the parts that were found disabled above, not merely set the
  // character moving.
  EXPECT_TRUE(killer.Attack()->enabled() && Part<BotFollow>(killer).enabled());
  EXPECT_TRUE(Part<BotRandomPoint>(bot, "Wander").enabled() && Part<MoveAlongAgent>(bot, "Walk").enabled());
  Seconds(1.5f);
  EXPECT_GT(Flat(bot.transform().position(), start[2]), 1.0f) << "the survivor bot wanders once active";
}

TEST_F(CharacterTemplatesTest, KillerBotChasesTurnsToAndKillsAWanderingSurvivorBot) {
  BuildArena({});
  DeathWatch deaths;
  KillerBot& killer = factory().CreateKillerBot(At(-8, 0, -8));
  SurvivorBot& bot = factory().CreateSurvivorBot(At(6, 0, 6));
  int raised = 0;
  // Subscribed before the bot is activated, so its first building is counted too.
  Part<BuildingSpawner>(bot).OnBuildingSpawned.Subscribe(engine::Handler<Building&>([&](Building&) { ++raised; }));
  Frames(2);
  bot.Activate();
  // The target is set before activation, so the killer has the bot as its target from the start.
  killer.SetCurrentTarget(&bot.transform());
  killer.Activate();

  BotAttack& attack = *killer.Attack();
  AttackRange& range = Part<AttackRange>(killer);
  const glm::vec3 killerStart = killer.transform().position();
  int swingsAtTheBot = 0;
  float worstFacing = 1.0f;
  // Holds the attack flag of the previous frame, so that the checks run once for each swing.
  bool swinging = false;
  // At 60 frames per second, 60 * 60 frames make the minute named in the failure message. The loop
  // ends early once the bot is dead.
  for (int frame = 0; frame < 60 * 60 && !bot.DamageReceiver()->IsDead(); ++frame) {
    Frames(1);
    // True on the first frame of a swing. Later frames of the same swing are skipped, since the
    // target may move after the swing has begun.
    if (attack.IsAttack && !swinging) {
      // The bot's buildings may stand in the way: whichever it swings at, it faces.
      IDamageReceiver* target = range.MaxPriority();
      ASSERT_NE(target, nullptr);
      swingsAtTheBot += target == bot.DamageReceiver() ? 1 : 0;
      const glm::vec3 to = target->Transform().position() - killer.transform().position();
      // The direction is flattened before it is normalised, so a difference in height does not
      // count as turning away. The dot product is 1 when facing straight at the target, and the
      // limit of 0.95 allows about 18 degrees. Keeping the minimum makes one badly aimed swing
      // enough to fail.
      worstFacing = std::min(worstFacing, glm::dot(killer.transform().forward(), glm::normalize(glm::vec3(to.x, 0, to.z))));
    }
    swinging = attack.IsAttack;
  }
  ASSERT_TRUE(bot.DamageReceiver()->IsDead()) << "not caught in a minute";
  EXPECT_GT(Flat(killer.transform().position(), killerStart), 5.0f) << "it ran after the bot";
  EXPECT_GE(swingsAtTheBot, 1);
  EXPECT_GT(worstFacing, 0.95f) << "every swing starts facing its target";
  // The death must be announced once, not again by a later hit.
  EXPECT_EQ(std::count(deaths.dead.begin(), deaths.dead.end(), bot.DamageReceiver()), 1);
  for (IDamageReceiver* dead : deaths.dead) {
    EXPECT_TRUE(dead == bot.DamageReceiver() || dynamic_cast<BuildingDamageReceiver*>(dead)) << "nothing else was hit";
  }

  // The dead stay where they fell: no wandering, no building, and the badge goes.
  Frames(2);
  // Taken two frames after the death, so the fall itself is not mistaken for wandering.
  const glm::vec3 fallen = bot.transform().position();
  const int raisedBefore = raised;
  // Longer than the 200 frames, about 3.3 seconds, in which the corridor test expects a building,
  // so a timer still running would show.
  Seconds(3.5f);
  EXPECT_LT(Flat(bot.transform().position(), fallen), 0.01f);
  EXPECT_EQ(raised, raisedBefore);
  EXPECT_FALSE(bot.MPMember()->Container()->activeSelf());
}

TEST_F(CharacterTemplatesTest, SurvivorBotWallsOffACorridorAndTheChasingKillerBotBreaksThrough) {
  // A corridor along Z across the whole floor, 2.4 wide between its walls: room
  // for a building, which closes it.
  BuildArena({{{-1.7f, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f}}, {{1.7f, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f}}});
  // The bot stands between the killer at Z 8 and the far point at Z -9. It builds two units ahead
  // at Z -2, so a path from the killer to the far point has to cross that spot.
  SurvivorBot& bot = factory().CreateSurvivorBot(At(0, 0, -4));
  KillerBot& killer = factory().CreateKillerBot(At(0, 0, 8));
  Frames(2);
  const glm::vec3 far = At(0, 0, -9);
  // The corridor must be open to begin with, or the partial path found later would prove nothing
  // about the building.
  ASSERT_EQ(PathStatus(killer.transform().position(), far), engine::NavMeshPathStatus::PathComplete);

  // Only its building timer on: it stays put and raises one within the longest cooldown.
  std::vector<Building*> raised;
  BuildingSpawner& spawner = Part<BuildingSpawner>(bot);
  spawner.OnBuildingSpawned.Subscribe(engine::Handler<Building&>([&](Building& b) { raised.push_back(&b); }));
  // The timer is enabled by hand and the bot is not activated, so it stays at Z -4 and the place
  // of the building is known in advance.
  auto& timer = Part<BotRandomSpawnBuilding>(bot, "Builder");
  timer.SetEnabled(true);
  for (int frame = 0; frame < 200 && raised.empty(); ++frame) Frames(1);
  // Stopped as soon as one building stands, so that a second cannot close the corridor again after
  // the first is broken.
  timer.SetEnabled(false);
  ASSERT_EQ(raised.size(), 1u);
  Building& wall = *raised.front();
  EXPECT_LT(Flat(wall.transform().position(), At(0, 0, -2)), 0.05f) << "two units ahead of the bot";
  // Frames run between raising the building and asking for the path, so the mesh can take the
  // change in. The same pause follows its destruction.
  Frames(2);
  EXPECT_EQ(PathStatus(killer.transform().position(), far), engine::NavMeshPathStatus::PathPartial)
      << "the building closes the corridor";

  // The target is the bot, not the building: the killer has to deal with the obstacle on its way.
  killer.SetCurrentTarget(&bot.transform());
  killer.Activate();
  // Up to 15 seconds for the building, and the same again below for the bot.
  for (int frame = 0; frame < 15 * 60 && !wall.DamageReceiver()->IsDead(); ++frame) Frames(1);
  ASSERT_TRUE(wall.DamageReceiver()->IsDead()) << "the killer broke through";
  // Checked at the moment the building falls, which rules out a weapon reaching through it.
  EXPECT_FALSE(bot.DamageReceiver()->IsDead()) << "the bot was out of reach behind its wall";
  Frames(2);
  // The destroyed building must also free the mesh, or the killer could not go on to the bot.
  EXPECT_EQ(PathStatus(killer.transform().position(), far), engine::NavMeshPathStatus::PathComplete);
  for (int frame = 0; frame < 15 * 60 && !bot.DamageReceiver()->IsDead(); ++frame) Frames(1);
  EXPECT_TRUE(bot.DamageReceiver()->IsDead()) << "and then reached the bot";
}

// The player's survivor in a real match, through the game's own side choice.
class PlayerDeathObserverTest : public ArenaTest {
 protected:
  // Calls `seen` when a state is entered.
  void WatchStates(std::function<void(const std::string&)> seen) {
    // The subscription is stored in the fixture, so listening goes on after this call returns.
    // Calling again replaces the earlier handler's subscription.
    watch_ = GameStateMachine::OnStateEntered.Listen(engine::Handler<const std::string&>(std::move(seen)));
  }

 private:
  engine::Subscription watch_;
};

TEST_F(PlayerDeathObserverTest, ThePlayersDeathEndsTheMatchAsLostBeforeItsLabelsGo) {
  // Entering this state starts a match with the player as survivor. The frames after it let the
  // level begin before it is read.
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  Frames(2);
  Level* level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->LevelStarted());
  auto* player = dynamic_cast<stonewall::Survivor*>(level->Player());
  ASSERT_NE(player, nullptr);
  engine::GameObject& labels = player->transform().Find("PlayerCanvas")->gameObject();
  ASSERT_TRUE(labels.activeSelf());

  int gameOvers = 0;
  bool labelsShownAtGameOver = false;
  // The labels are read inside the handler, at the moment the state is entered. Looking after the
  // blow would show them hidden whichever came first.
  WatchStates([&](const std::string& state) {
    if (state != "GameOverState") return;
    ++gameOvers;
    labelsShownAtGameOver = labels.activeSelf();
  });
  OtherAttack blow;
  player->SurvivorDamageReceiver->ApplyDamage(&blow);
  // No frame is run after the blow, so the game over, the hidden labels and the lost match must
  // all come about within ApplyDamage.
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(labelsShownAtGameOver) << "the match hears of the death before the labels go";
  EXPECT_FALSE(labels.activeSelf());
  EXPECT_FALSE(level->LevelStarted());
  EXPECT_EQ(level->WinnerType(), CharacterType::Killer);
}

TEST_F(PlayerDeathObserverTest, AnObserverWithoutACurrentMatchChangesNothingWhileAMatchRuns) {
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  Frames(2);
  Level* level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
  ASSERT_TRUE(level && level->LevelStarted());
  // A provider that has published no level, as before the first level load.
  LevelInfoProvider noLevel;
  stonewall::Survivor& other = factory().CreateSurvivorPlayer(At(0, 0, 0));
  // Gives this survivor's observer a provider of its own without a level, while the game's
  // provider still holds the running one.
  other.DeathObserver->Initialize(noLevel);
  // Counted after the second survivor is set up, so a difference can come from the blow alone.
  const size_t states = game.statesEntered().size();
  OtherAttack blow;
  other.SurvivorDamageReceiver->ApplyDamage(&blow);
  // Shows that the blow did kill, so the unchanged match is not just the result of a hit that
  // missed.
  EXPECT_TRUE(other.SurvivorDamageReceiver->IsDead());
  EXPECT_EQ(game.statesEntered().size(), states);
  EXPECT_TRUE(level->LevelStarted()) << "the running match is not the observer's";
}

}  // namespace
}  // namespace stonewall::testing
