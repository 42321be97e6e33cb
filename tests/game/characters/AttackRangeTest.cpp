/*
 * Tests which target an attack range picks and how its list of receivers changes as they arrive,
 * leave and die. Objects are moved in and out of a trigger sphere and a few frames are run, so
 * entries come from physics contacts and the list keeps their order of arrival. MaxPriority picks
 * from that list and also drops the dead it finds, which makes the order of the checks matter. A
 * death by damage is announced and clears the receiver from the ranges without that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/building/Building.h"
#include "game/building/BuildingDamageReceiver.h"
#include "game/characters/AttackRange.h"
#include "game/support/ArenaFixture.h"
#include "platform/core/Engine.h"

namespace stonewall::testing {
namespace {

// Attack ranges fed by a real trigger volume: a sphere of radius 2 around a
// kinematic body, listening to the "DamageReceiver" layer.
class AttackRangeTest : public ArenaTest {
 protected:
  AttackRange& Range(const glm::vec3& position) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Range",
      "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
        {"type": "LayerTrigger"},
        {"type": "AttackRange", "fields": {"Trigger": "."}}
      ]
    })");
    // Index 2 is the LayerTrigger, so the components in the text above must keep their order.
    document["components"][2]["fields"]["layers"] = Mask({"DamageReceiver"});
    return *Spawn(document, position).GetComponent<AttackRange>();
  }

  // A wall that is only a target (its BuildingDamageReceiver with the given priority).
  IDamageReceiver& Wall(const glm::vec3& position, int priority) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Wall", "layer": "DamageReceiver",
      "components": [{"type": "BoxCollider"}, {"type": "BuildingDamageReceiver", "fields": {"_priority": 1}}]
    })");
    document["components"][1]["fields"]["_priority"] = priority;
    return *Spawn(document, position).GetComponent<BuildingDamageReceiver>();
  }

  // Moves a receiver's object (kinematic or static) and lets the physics see it.
  void MoveTo(IDamageReceiver& receiver, const glm::vec3& position) {
    receiver.Transform().SetPosition(position);
    Frames(3);
  }

  // Fifty units away, far outside the sphere of radius 2 for ranges near the middle.
  static glm::vec3 Far() { return At(0, 0, 50); }
};

TEST_F(AttackRangeTest, PicksTheHighestPriorityAndTheEarlierArrivalOnTies) {
  struct Entry {
    const char* kind;  // "survivor" or "wall"
    int priority;
    bool dead;
  };
  struct Case {
    const char* name;
    std::vector<Entry> arrivals;
    int expected;  // index into arrivals, -1 for none
    // The list's size after MaxPriority has run, not before: a dead entry counts as an arrival but
    // is gone by then.
    std::size_t leftInList;
  };
  const Case cases[] = {
      {"a survivor over a building", {{"wall", 1, false}, {"survivor", 2, false}}, 1, 2},
      {"a tie keeps the first to arrive", {{"survivor", 2, false}, {"wall", 2, false}}, 0, 2},
      {"the other way round too", {{"wall", 2, false}, {"survivor", 2, false}}, 0, 2},
      {"a dead first one is skipped and dropped", {{"survivor", 5, true}, {"wall", 1, false}}, 1, 1},
      {"only the dead: none, and the list empties", {{"survivor", 2, true}, {"wall", 1, true}}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases stand ten units apart, so a receiver from one never reaches the sphere of another.
    const glm::vec3 centre = At(static_cast<float>(&c - cases) * 10.0f, 0, 0);
    AttackRange& range = Range(centre);
    Frames(2);
    std::vector<IDamageReceiver*> receivers;
    for (const Entry& entry : c.arrivals) {
      IDamageReceiver& receiver = std::string(entry.kind) == "wall"
                                      ? Wall(centre + glm::vec3(0, 0, 50), entry.priority)
                                      : static_cast<IDamageReceiver&>(Survivor(centre + glm::vec3(0, 0, 50), entry.priority));
      // The flag is set before the receiver moves in, and the list is still expected to take it.
      // Sorting out the dead is thus left to MaxPriority.
      receiver.SetIsDead(entry.dead);
      // Receivers are brought in one at a time, with frames between, so their order of arrival is
      // certain. They stop at 0 and 0.5 from the centre, both well inside the sphere.
      MoveTo(receiver, centre + glm::vec3(0.5f * static_cast<float>(receivers.size()), 0, 0));
      receivers.push_back(&receiver);
    }
    ASSERT_EQ(range.DamageReceivers(), receivers) << "in order of arrival";
    EXPECT_EQ(range.MaxPriority(), c.expected < 0 ? nullptr : receivers[static_cast<std::size_t>(c.expected)]);
    // Has to come after the MaxPriority call, which removes the dead. In the fourth case the dead
    // survivor of priority 5 is passed over for the wall of priority 1, and one entry is left.
    EXPECT_EQ(range.DamageReceivers().size(), c.leftInList);
  }
}

TEST_F(AttackRangeTest, TheContentBuildingLosesToASurvivorAndAReturnGoesToTheBack) {
  AttackRange& range = Range(At(0, 0, 0));
  Frames(2);
  Building& building = factory().CreateBuilding(At(1, 0, 0));
  // Frames run between the two arrivals so that the wall is listed first. The survivor's win then
  // comes from its priority and not from its place in the list.
  Frames(3);
  SurvivorDamageReceiver& survivor = Survivor(At(-1, 0, 0), 2);
  Frames(3);
  IDamageReceiver* wall = building.DamageReceiver();
  ASSERT_EQ(range.DamageReceivers(), (std::vector<IDamageReceiver*>{wall, &survivor}));
  EXPECT_EQ(range.MaxPriority(), &survivor);

  MoveTo(survivor, Far());
  EXPECT_EQ(range.DamageReceivers(), (std::vector<IDamageReceiver*>{wall})) << "leaving drops it";
  MoveTo(survivor, At(-1, 0, 0));
  EXPECT_EQ(range.DamageReceivers(), (std::vector<IDamageReceiver*>{wall, &survivor}));

  // Moving the building carries its receiver's collider along, so the wall leaves the range as a
  // walking target would.
  building.transform().SetPosition(Far());
  Frames(3);
  building.transform().SetPosition(At(1, 0, 0));
  Frames(3);
  // The list was wall then survivor; going out and coming back has turned it round, which would
  // also decide a tie of priorities.
  EXPECT_EQ(range.DamageReceivers(), (std::vector<IDamageReceiver*>{&survivor, wall})) << "back at the end";
}

TEST_F(AttackRangeTest, EveryRangeForgetsAReceiverAsSoonAsItsDeathIsAnnounced) {
  AttackRange& first = Range(At(0, 0, 0));
  AttackRange& second = Range(At(1, 0, 0));
  Frames(2);
  // Both targets lie about 0.7 from the centre of either sphere, so the two ranges hold the same
  // pair and each death has to reach both.
  SurvivorDamageReceiver& survivor = Survivor(At(0.5f, 0, 0.5f));
  Building& building = factory().CreateBuilding(At(0.5f, 0, -0.5f));
  Frames(3);
  IDamageReceiver* wall = building.DamageReceiver();
  for (AttackRange* range : {&first, &second}) ASSERT_EQ(range->DamageReceivers().size(), 2u);

  // Other payloads under the same name are ignored.
  korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnDamageReceiverDead, nullptr);
  // The announcement just raised carried no receiver, so the ranges must take it without dropping
  // anything.
  for (AttackRange* range : {&first, &second}) EXPECT_EQ(range->DamageReceivers().size(), 2u);

  OtherAttack blow;
  survivor.ApplyDamage(&blow);
  for (AttackRange* range : {&first, &second}) {
    // Checked with no frame since the blow, so the entry can only have gone through the
    // announcement and not through a contact ending.
    EXPECT_EQ(range->DamageReceivers(), (std::vector<IDamageReceiver*>{wall})) << "without a MaxPriority call";
  }
  wall->ApplyDamage(&blow);
  for (AttackRange* range : {&first, &second}) EXPECT_TRUE(range->DamageReceivers().empty());
  // Gives the physics time to report contacts again for bodies that may still be lying inside the
  // spheres.
  Frames(3);
  for (AttackRange* range : {&first, &second}) {
    EXPECT_TRUE(range->DamageReceivers().empty()) << "the dead do not come back with later contacts";
    EXPECT_EQ(range->MaxPriority(), nullptr);
  }
}

TEST_F(AttackRangeTest, IgnoresCollidersWithoutAReceiverOrOnOtherLayers) {
  AttackRange& range = Range(At(0, 0, 0));
  Frames(2);
  // The crate is on the layer the trigger listens to, so it is turned away only because it has no
  // receiver.
  Block("Crate", At(0.5f, 0, 0), glm::vec3(0.5f), "DamageReceiver");
  SurvivorDamageReceiver& walker = Survivor(Far());
  // The opposite case: the walker has a receiver, but its layer is changed while it is still far
  // away, so it comes in on a layer the trigger does not listen to.
  walker.gameObject().SetLayer(Layer("Character"));
  MoveTo(walker, At(-0.5f, 0, 0));
  EXPECT_TRUE(range.DamageReceivers().empty());

  // A receiver on the parent of the collider's object is not that collider's receiver.
  Spawn(nlohmann::json::parse(R"({
    "name": "Parent", "components": [{"type": "SurvivorDamageReceiver"}],
    "children": [{"name": "Shield", "layer": "DamageReceiver", "components": [{"type": "BoxCollider"}]}]
  })"), At(0, 0, 0.5f));
  Frames(3);
  EXPECT_TRUE(range.DamageReceivers().empty());
}

}  // namespace
}  // namespace stonewall::testing
