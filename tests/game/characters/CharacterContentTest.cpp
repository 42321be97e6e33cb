/*
 * Reads a character template from JSON, instantiates it, writes the copy back to JSON and compares
 * the two documents. A field that is lost, renamed or pointed elsewhere while reading, copying or
 * writing shows up as a difference at the path of its object. The comparison walks both trees
 * together, child by child, so it depends on components and children keeping their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "CharacterTestKit.h"
#include "platform/content/Instantiate.h"
#include "platform/content/internal/ObjectTreeWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace stonewall::charactertest {
namespace {

// A killer-and-wanderer bot with a skin, every field of the character components set
// to a value of its own, as a content file names them.
constexpr const char* kCharacter = R"({
  "name": "Character",
  "components": [
    {"type": "NavMeshAgent"},
    {"type": "MoveAlongAgent", "enabled": false, "fields": {"Agent": ".", "DistanceToMove": 1.5}},
    {"type": "BotFollow", "enabled": false, "fields": {"Target": "Bait", "_moveAlongAgent": "."}},
    {"type": "CollisionDetector", "fields": {"_layerMask": 1024}},
    {"type": "BotRandomPoint", "enabled": false, "fields": {
      "Move": ".", "RandomPointMaxDistance": 7, "_collisionDetector": ".", "_directionLerp": 0.5}},
    {"type": "SkinResolver", "fields": {"_currentSkin": "Body"}}
  ],
  "children": [
    {"name": "Bait"},
    {"name": "Body", "components": [
      {"type": "Skin", "fields": {"AnimatorController": "Body", "Weapon": "Body/Blade"}},
      {"type": "Animator"},
      {"type": "AnimatorController", "fields": {"_animator": "Body", "SpeedAlongInput": true, "MaxSpeed": 2}},
      {"type": "PlayerAnimatorController", "fields": {"_animator": "Body"}},
      {"type": "AttackEventHandler"}
    ], "children": [
      {"name": "Blade", "components": [
        {"type": "Weapon", "fields": {"HitPoint": "Body/Blade/Tip", "HitRadius": 0.75, "PlayAudio": true}}
      ], "children": [{"name": "Tip"}]}
    ]}
  ]
})";

// Compares the fields of the character components of two object trees written alike.
void ExpectSameCharacterFields(const nlohmann::json& expected, const nlohmann::json& written, const std::string& at) {
  // Components outside this set, such as NavMeshAgent and Animator, are checked for type and
  // position but not for their fields.
  static const std::set<std::string> ours = {"MoveAlongAgent", "BotFollow", "CollisionDetector", "BotRandomPoint",
                                             "SkinResolver", "Skin", "AnimatorController", "PlayerAnimatorController",
                                             "AttackEventHandler", "Weapon"};
  // The sizes must agree before anything is indexed below. A fatal failure leaves just this call,
  // so the caller goes on with the next sibling.
  ASSERT_EQ(expected.value("components", nlohmann::json::array()).size(),
            written.value("components", nlohmann::json::array()).size())
      << at;
  for (std::size_t i = 0; i < expected.value("components", nlohmann::json::array()).size(); ++i) {
    const nlohmann::json& want = expected["components"][i];
    const nlohmann::json& got = written["components"][i];
    ASSERT_EQ(got["type"], want["type"]) << at;
    if (!ours.count(want["type"])) continue;
    // A component without "fields" counts as having an empty object, so AttackEventHandler matches
    // whether the writer leaves the key out or writes it empty.
    EXPECT_EQ(got.value("fields", nlohmann::json::object()), want.value("fields", nlohmann::json::object()))
        << at << " " << want["type"];
    if (want.contains("enabled")) {
      EXPECT_EQ(got["enabled"], want["enabled"]) << at << " " << want["type"];
    }
  }
  // An object without children gives an empty array here, which ends the recursion.
  const nlohmann::json children = expected.value("children", nlohmann::json::array());
  ASSERT_EQ(children.size(), written.value("children", nlohmann::json::array()).size()) << at;
  for (std::size_t i = 0; i < children.size(); ++i) {
    ExpectSameCharacterFields(children[i], written["children"][i], at + "/" + children[i]["name"].get<std::string>());
  }
}

TEST(CharacterContentTest, ContentNamesEveryFieldAndCopiesKeepThemInsideTheCopy) {
  // Declared first and so destroyed last: the template below is released while the engine still
  // exists.
  engine::Engine engine;
  engine.scenes().CreateScene("Arena");
  const nlohmann::json document = nlohmann::json::parse(kCharacter);
  std::unique_ptr<engine::GameObject> original = ReadTemplate(document);
  engine::GameObject& copy = engine::Instantiate(*original);
  // The copy is written, not the template, so a reference such as Body/Blade/Tip has to come
  // through both reading and instantiating.
  ExpectSameCharacterFields(document, engine::WriteTemplate(copy), "Character");
}

}  // namespace
}  // namespace stonewall::charactertest
