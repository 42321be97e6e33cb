#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/access/FrameworkInstance.h"
#include "framework/access/KorvaFW.h"
#include "framework/input/Joystick.h"
#include "framework/input/JoystickInputManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorFixture.h"
#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/GameObject.h"

namespace stonewall::charactertest {

// The animator set-up a skin needs: "Speed" blends Idle into Run; "Attack" swings once
// (HitEvent at 0.2 s, EndAttackEvent at 0.4 s of 0.5 s) and goes back; "Win" cheers;
// the by-name pair "speed" / "hit" of the simpler driver is there too.
inline constexpr const char* kSkinAnimator = R"({
  "parameters": [
    {"name": "Speed", "type": "Float"},
    {"name": "Attack", "type": "Trigger"},
    {"name": "Win", "type": "Trigger"},
    {"name": "speed", "type": "Float"},
    {"name": "hit", "type": "Trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Run", "length": 0.5, "loop": true},
    {"name": "Swing", "length": 0.5,
     "events": [{"time": 0.2, "function": "HitEvent"}, {"time": 0.4, "function": "EndAttackEvent"}]},
    {"name": "Cheer", "length": 1, "loop": true},
    {"name": "Flinch", "length": 0.3}
  ],
  "states": [
    {"name": "Locomotion", "blendTree": {"parameter": "Speed", "children": [
      {"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}]}},
    {"name": "Attack", "clip": "Swing"},
    {"name": "Victory", "clip": "Cheer"},
    {"name": "Hit", "clip": "Flinch"}
  ],
  "defaultState": "Locomotion",
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Attack", "to": "Locomotion", "hasExitTime": true, "exitTime": 1},
    {"from": "Any", "to": "Victory", "conditions": [{"parameter": "Win"}]},
    {"from": "Any", "to": "Hit", "conditions": [{"parameter": "hit"}]},
    {"from": "Hit", "to": "Locomotion", "hasExitTime": true, "exitTime": 1}
  ]
})";

// A template object tree read by the real content reader, so that the field names
// are the ones content files use.
inline std::unique_ptr<engine::GameObject> ReadTemplate(const nlohmann::json& document) {
  engine::ObjectTreeReader reader(engine::ResourceStore::Current(), "Prefabs/Test.json");
  return reader.ReadTemplate(document);
}

inline std::shared_ptr<engine::TemplateAsset> TemplateAssetOf(std::unique_ptr<engine::GameObject> root,
                                                              const std::string& path) {
  auto asset = std::make_shared<engine::TemplateAsset>();
  asset->SetPath(path);
  asset->SetRoot(std::move(root));
  return asset;
}

// A skin template as content writes one: the skin, its animator (kSkinAnimator), the
// animation driver and the attack-event handler on the root, a "Blade" child with
// the weapon, its hit point "Blade/Tip" below it.
inline std::shared_ptr<engine::TemplateAsset> SkinTemplate(const std::string& name, float maxSpeed = 1.0f,
                                                           const glm::vec3& position = glm::vec3(0.0f)) {
  nlohmann::json document = nlohmann::json::parse(R"({
    "name": "Skin",
    "components": [
      {"type": "Skin", "fields": {"AnimatorController": ".", "Weapon": "Blade"}},
      {"type": "Animator"},
      {"type": "AnimatorController", "fields": {"_animator": ".", "SpeedAlongInput": false, "MaxSpeed": 1}},
      {"type": "AttackEventHandler"}
    ],
    "children": [
      {"name": "Blade",
       "components": [{"type": "Weapon", "fields": {"HitPoint": "Blade/Tip", "HitRadius": 0.8}}],
       "children": [{"name": "Tip", "transform": {"position": [0, 0, 1]}}]}
    ]
  })");
  document["name"] = name;
  document["transform"]["position"] = {position.x, position.y, position.z};
  document["components"][2]["fields"]["MaxSpeed"] = maxSpeed;
  std::unique_ptr<engine::GameObject> root = ReadTemplate(document);
  root->GetComponent<engine::Animator>()->controller = engine::animtest::ControllerFromJson(kSkinAnimator);
  return TemplateAssetOf(std::move(root), "Prefabs/Skins/" + name);
}

// A joystick held in a direction, as a finger would hold it.
class HeldJoystick : public korva::Joystick {
 public:
  void Hold(glm::vec2 direction) { input = direction; }
};

// The framework registered with a joystick manager over a held joystick, for the
// lifetime of the rig (create it after the engine).
struct JoystickRig {
  JoystickRig() {
    korva::KorvaFW::Reset();
    engine::GameObject& object = engine::GameObject::Create("Framework");
    // Off the screen (no canvas): the joystick only holds a direction here.
    engine::GameObject& stick = engine::GameObject::Create("Joystick", object.transform());
    stick.SetActive(false);
    joystick = &stick.AddComponent<HeldJoystick>();
    manager = &object.AddComponent<korva::JoystickInputManager>();
    manager->joystick.Reset(joystick);
    korva::FrameworkInstance& instance = object.AddComponent<korva::FrameworkInstance>();
    instance.joystickInputManager.Reset(manager);
    korva::KorvaFW::Initialize(&instance);
  }
  ~JoystickRig() { korva::KorvaFW::Reset(); }
  JoystickRig(const JoystickRig&) = delete;
  JoystickRig& operator=(const JoystickRig&) = delete;

  HeldJoystick* joystick = nullptr;
  korva::JoystickInputManager* manager = nullptr;
};

}  // namespace stonewall::charactertest
