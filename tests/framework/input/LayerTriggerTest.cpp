/*
 * Moves two boxes in and out of a trigger sphere of radius 2 and checks which contacts a
 * LayerTrigger on the same object passes to its subscribers. The fixture limits the trigger to the
 * Character layer, and Record subscribes handlers that append lines to the test's own list. Boxes
 * are moved through their transforms, so physics steps must follow before an enter or exit can be
 * heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/LayerTrigger.h"
#include "platform/physics/PhysicsFixture.h"

namespace engine::physicstest {
namespace {

// A trigger sphere on a kinematic body that tells only about the "Character" layer.
class LayerTriggerTest : public PhysicsFixture {
 protected:
  LayerTriggerTest() {
    GameObject& object = Object("Range", {0, 0, 0});
    object.AddComponent<Rigidbody>().SetIsKinematic(true);
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(2.0f);
    sphere.SetIsTrigger(true);
    trigger = &object.AddComponent<korva::LayerTrigger>();
    trigger->layers = Layers::GetMask({"Character"});
  }

  // A label other than "enter" subscribes to exits. The handler writes through a reference, so the
  // list must exist for as long as physics steps run.
  void Record(std::vector<std::string>& into, const char* what) {
    auto handler = korva::LayerTrigger::Handler(
        [&into, what](Collider& c) { into.push_back(std::string(what) + " " + c.gameObject().name()); }, &into);
    if (std::string(what) == "enter") {
      trigger->SubscribeOnTriggerEnter(handler);
    } else {
      trigger->SubscribeOnTriggerExit(handler);
    }
  }

  korva::LayerTrigger* trigger = nullptr;
};

TEST_F(LayerTriggerTest, PassesOnOnlyTheCollidersOnItsLayers) {
  std::vector<std::string> heard;
  Record(heard, "enter");
  Record(heard, "exit");
  BoxCollider& walker = Box("Walker", {10, 0, 0}, glm::vec3(0.5f), Layers::NameToLayer("Character"));
  BoxCollider& wall = Box("Wall", {-10, 0, 0}, glm::vec3(0.5f), Layers::NameToLayer("Building"));
  Steps(1);
  walker.transform().SetPosition({1, 0, 0});
  // At distance 1 the wall lies inside the sphere just as the walker does, so its silence comes
  // from the layer mask and not from the distance.
  wall.transform().SetPosition({-1, 0, 0});
  Steps(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter Walker"}));
  walker.transform().SetPosition({10, 0, 0});
  wall.transform().SetPosition({-10, 0, 0});
  Steps(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter Walker", "exit Walker"}));
}

TEST_F(LayerTriggerTest, UnsubscribedHandlersAndEmptyListsHearNothing) {
  BoxCollider& walker = Box("Walker", {10, 0, 0}, glm::vec3(0.5f), Layers::NameToLayer("Character"));
  Steps(1);
  walker.transform().SetPosition({1, 0, 0});
  Steps(2);  // no subscribers: nothing to call, nothing breaks
  std::vector<std::string> heard;
  auto handler = korva::LayerTrigger::Handler([&heard](Collider&) { heard.push_back("heard"); }, &heard);
  trigger->SubscribeOnTriggerExit(handler);
  trigger->UnsubscribeOnTriggerExit(handler);
  // The walker has been inside since the earlier steps, so this move makes a real exit that a
  // handler still subscribed would record.
  walker.transform().SetPosition({10, 0, 0});
  Steps(2);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine::physicstest
