/*
 * Checks the loading of animator controllers from JSON, and one loaded controller at work. The
 * first test takes a small valid controller, breaks one thing in it per case, and expects an error
 * that points at the faulty field. The others read through the resource store: one plays a
 * template made from the fixture content and follows its events, the other writes a broken file to
 * a temporary root and expects the file to be named and nothing to stay loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "AnimatorFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentTestSupport.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Layers.h"

namespace engine::animtest {
namespace {

using nlohmann::json;

// The smallest valid controller; each case breaks one thing in it.
json SmallController() {
  // State S plays clip A, and state T blends A and B by Speed. The cases edit by index, so the
  // order counts: parameter 0 is the float, 1 the trigger and 2 the bool. Reordering or adding
  // entries here means going through the edits and the expected pointers again.
  return json::parse(R"({
    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Go", "type": "Trigger"}, {"name": "Up", "type": "Bool"}],
    "clips": [{"name": "A", "length": 1, "loop": true,
               "curves": [{"path": "Body", "property": "localScale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}],
               "events": [{"time": 0.5, "function": "Half"}]},
              {"name": "B", "length": 0.5, "loop": true}],
    "states": [{"name": "S", "clip": "A"}, {"name": "T", "blendTree": {"parameter": "Speed", "children": [
                 {"clip": "A", "threshold": 0}, {"clip": "B", "threshold": 1}]}}],
    "defaultState": "S",
    "transitions": [{"from": "S", "to": "T", "conditions": [{"parameter": "Go"}]}]})");
}

TEST(AnimationStateMachineTest, BrokenControllersNameTheFieldAtFault) {
  // The pointer is compared whole, while the fault needs to be only a part of the message, so
  // wording around it may change.
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* pointer;
    const char* fault;
  };
  // Each edit starts from the valid controller, and the pointer leads to the value that breaks the
  // rule. For equal or ascending values it names the later one: setting the second key's time to
  // 0, the time of the first, is reported at keys/1/0, so equal times are refused too. Faults that
  // concern a whole object, such as a state with both a clip and a blend tree, point at that
  // object. The pointers begin with /fields, although the text passed in has no such level.
  const Case cases[] = {
      {"parameter type", [](json& c) { c["parameters"][0]["type"] = "Int"; }, "/fields/parameters/0/type",
       "unknown parameter type 'Int'"},
      {"parameter twice", [](json& c) { c["parameters"][2]["name"] = "Speed"; }, "/fields/parameters/2/name",
       "a second parameter named 'Speed'"},
      {"clip length", [](json& c) { c["clips"][1]["length"] = 0; }, "/fields/clips/1/length", "above 0"},
      {"clip twice", [](json& c) { c["clips"][1]["name"] = "A"; }, "/fields/clips/1/name", "a second clip named 'A'"},
      {"curve property", [](json& c) { c["clips"][0]["curves"][0]["property"] = "rotation"; },
       "/fields/clips/0/curves/0/property", "unknown property 'rotation'"},
      {"interpolation", [](json& c) { c["clips"][0]["curves"][0]["interpolation"] = "Bouncy"; },
       "/fields/clips/0/curves/0/interpolation", "unknown interpolation 'Bouncy'"},
      {"key order", [](json& c) { c["clips"][0]["curves"][0]["keys"][1][0] = 0; }, "/fields/clips/0/curves/0/keys/1/0",
       "key times must ascend"},
      {"key past the end", [](json& c) { c["clips"][0]["curves"][0]["keys"][1][0] = 1.5; },
       "/fields/clips/0/curves/0/keys/1/0", "within the clip"},
      {"no keys", [](json& c) { c["clips"][0]["curves"][0]["keys"] = json::array(); }, "/fields/clips/0/curves/0/keys",
       "at least one key"},
      {"curve twice", [](json& c) { c["clips"][0]["curves"].push_back(c["clips"][0]["curves"][0]); },
       "/fields/clips/0/curves/1", "a second curve for 'localScale' of 'Body'"},
      {"event time", [](json& c) { c["clips"][0]["events"][0]["time"] = 1.25; }, "/fields/clips/0/events/0/time",
       "within the clip"},
      {"event name", [](json& c) { c["clips"][0]["events"][0]["function"] = ""; }, "/fields/clips/0/events/0/function",
       "function name"},
      {"no states", [](json& c) { c["states"] = json::array(); }, "/fields/states", "at least one state"},
      {"clip and tree", [](json& c) { c["states"][1]["clip"] = "A"; }, "/fields/states/1",
       "either a clip or a blend tree"},
      {"neither clip nor tree", [](json& c) { c["states"][0].erase("clip"); }, "/fields/states/0",
       "either a clip or a blend tree"},
      {"missing clip", [](json& c) { c["states"][0]["clip"] = "C"; }, "/fields/states/0/clip", "no clip 'C'"},
      {"state named Any", [](json& c) { c["states"][0]["name"] = "Any"; }, "/fields/states/0/name", "'Any'"},
      {"tree on a trigger", [](json& c) { c["states"][1]["blendTree"]["parameter"] = "Go"; },
       "/fields/states/1/blendTree/parameter", "not of a type"},
      {"tree parameter missing", [](json& c) { c["states"][1]["blendTree"]["parameter"] = "Sped"; },
       "/fields/states/1/blendTree/parameter", "no parameter 'Sped'"},
      {"thresholds", [](json& c) { c["states"][1]["blendTree"]["children"][1]["threshold"] = 0; },
       "/fields/states/1/blendTree/children/1/threshold", "thresholds must ascend"},
      {"loops disagree", [](json& c) { c["clips"][1]["loop"] = false; }, "/fields/states/1/blendTree/children",
       "all loop or all play once"},
      {"speed parameter", [](json& c) { c["states"][0]["speedParameter"] = "Up"; }, "/fields/states/0/speedParameter",
       "not of a type"},
      {"default state", [](json& c) { c["defaultState"] = "U"; }, "/fields/defaultState", "no state 'U'"},
      {"no default state", [](json& c) { c.erase("defaultState"); }, "/fields/defaultState", "needs a default state"},
      {"transition source", [](json& c) { c["transitions"][0]["from"] = "U"; }, "/fields/transitions/0/from",
       "no state 'U'"},
      {"transition target", [](json& c) { c["transitions"][0]["to"] = "U"; }, "/fields/transitions/0/to",
       "no state 'U'"},
      {"nothing to wait for", [](json& c) { c["transitions"][0]["conditions"] = json::array(); },
       "/fields/transitions/0", "conditions or an exit time"},
      {"any state exit time",
       [](json& c) { c["transitions"][0]["from"] = "Any", c["transitions"][0]["hasExitTime"] = true; },
       "/fields/transitions/0/hasExitTime", "cannot wait for an exit time"},
      {"negative duration", [](json& c) { c["transitions"][0]["duration"] = -0.1; }, "/fields/transitions/0/duration",
       "negative"},
      {"condition mode", [](json& c) { c["transitions"][0]["conditions"][0]["mode"] = "Equals"; },
       "/fields/transitions/0/conditions/0/mode", "unknown condition mode 'Equals'"},
      {"greater on a trigger", [](json& c) { c["transitions"][0]["conditions"][0]["mode"] = "Greater"; },
       "/fields/transitions/0/conditions/0/parameter", "not of a type"},
      {"if not on a trigger", [](json& c) { c["transitions"][0]["conditions"][0]["mode"] = "IfNot"; },
       "/fields/transitions/0/conditions/0/parameter", "not of a type"},
  };
  // The unbroken controller must load, or the cases below could fail for a reason they did not
  // introduce.
  EXPECT_NO_THROW(ControllerFromJson(SmallController().dump()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for every case, so edits do not add up.
    json fields = SmallController();
    c.edit(fields);
    try {
      ControllerFromJson(fields.dump());
      // Reached only when the broken controller was accepted. Without it, a check that had
      // vanished would let its case pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.pointer(), c.pointer);
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.fault();
    }
  }
}

// An engine whose resource store reads the fixture content.
class AnimatorContentTest : public AnimatorFixture {
 protected:
  // The base fixture is built first, and the store is then the current one. Its root must be set
  // before a test loads anything.
  AnimatorContentTest() : store(ResourceStore::Current()) { store.SetRoot(probe::FixtureRoot()); }
  // Layers are static state that outlives the test, so they go back to their defaults for the
  // tests that follow.
  ~AnimatorContentTest() override { Layers::ResetToDefaults(); }

  ResourceStore& store;
};

TEST_F(AnimatorContentTest, ControllerLoadsFromTheStoreAndDrivesATemplate) {
  auto controller = store.LoadDataAsset<AnimationStateMachine>("ScriptableObjects/Animation/Swinger");
  ASSERT_NE(controller, nullptr);
  const AnimatorGraph& graph = *controller->graph();
  ASSERT_EQ(graph.parameters.size(), 2u);
  // Parameters are kept by the hash of their name, the same hash the animator offers to callers.
  EXPECT_EQ(graph.parameters[0].id, Animator::StringToHash("Speed"));
  EXPECT_EQ(graph.parameters[1].type, AnimatorParameterType::Trigger);
  ASSERT_EQ(graph.states.size(), 2u);
  EXPECT_EQ(graph.states[1].transitions.size(), 1u);
  EXPECT_EQ(graph.anyStateTransitions.size(), 1u);
  // The targets are the paths moved by the controller's curves, each listed once and in this
  // order.
  EXPECT_EQ(graph.targets, (std::vector<std::string>{"Body", "Body/ArmL"}));

  Animator* animator = Instantiate(store.LoadPrefab<Animator>("Prefabs/Anim/Swinger"));
  ASSERT_NE(animator, nullptr);
  // Loading the controller directly and reaching it through the template must give the same
  // object.
  EXPECT_EQ(animator->controller, controller);  // shared, loaded once
  // The speed and the starting value of the parameter come from the content files, not from code.
  EXPECT_EQ(animator->speed, 2.0f);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.01f);
  std::vector<SeenEvent> seen;
  // Added before the first frame, so no event can slip past it. It writes into the local list,
  // which therefore has to be declared outside the recorder.
  animator->gameObject().AddComponent<EventRecorder>(seen);
  // One frame passes before the trigger is set, so the animator is already running in its first
  // state.
  Frame(0.02f);
  animator->SetTrigger("Attack");
  // Twenty frames of 0.02 seconds are 0.4 seconds, which at speed 2 make 0.8 seconds of animation:
  // enough for the attack to play and the blend back to finish.
  for (int i = 0; i < 20; ++i) Frame(0.02f);
  // Exactly two events, so neither is fired twice along the way or again after the return.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].function, "HitEvent");
  EXPECT_EQ(seen[1].function, "EndAttackEvent");
  // The hit must come in an earlier frame than the end of the attack; both in one frame would
  // fail.
  EXPECT_LT(seen[0].frame, seen[1].frame);
  EXPECT_TRUE(animator->IsInState("Locomotion"));
  EXPECT_FALSE(animator->isInTransition());
}

TEST_F(AnimatorContentTest, ABrokenControllerFileIsNamedInTheError) {
  probe::TempContentRoot root;
  json broken = SmallController();
  // The target is a state that does not exist; the rest of the controller stays valid, so there is
  // a single fault to find.
  broken["transitions"][0]["to"] = "Nowhere";
  root.Write("ScriptableObjects/Animation/Broken.json",
             json{{"type", "AnimationStateMachine"}, {"fields", broken}}.dump());
  // Moves the store from the fixture content to the temporary root, which must live until the load
  // is done.
  store.SetRoot(root.path());
  try {
    store.LoadDataAsset("ScriptableObjects/Animation/Broken");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    // The error names the file relative to the root and with its extension, although the asset was
    // asked for without one.
    EXPECT_EQ(e.file(), "ScriptableObjects/Animation/Broken.json");
    EXPECT_EQ(e.pointer(), "/fields/transitions/0/to");
  }
  // The failed asset leaves no entry behind in the store.
  EXPECT_EQ(store.loadedCount(), 0u);
}

}  // namespace
}  // namespace engine::animtest
