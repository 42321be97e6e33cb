#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "framework/pool/PooledObject.h"
#include "game/characters/CharacterTestKit.h"
#include "game/characters/IAttack.h"
#include "game/characters/IDamageReceiver.h"
#include "game/characters/OnDamageReceiverDeadParams.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/Skin.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "game/flow/GameFactory.h"
#include "game/flow/Services.h"
#include "game/flow/UIFactory.h"
#include "game/support/GameHarness.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Instantiate.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"

namespace stonewall::testing {

// Draws copies from a first-in first-out pool until `returned` is handed out
// again: the copies made ready at the level load come first, and each of those
// goes straight back. Null when `returned` does not come back within `limit` draws.
template <typename T, typename Make>
T* DrawUntilReturned(const T& returned, int limit, Make make) {
  for (int i = 0; i < limit; ++i) {
    T* copy = make();
    if (copy == &returned) return copy;
    copy->gameObject().template GetComponent<korva::PooledObject>()->Release();
  }
  return nullptr;
}
constexpr int kPoolDraws = 64;

// Any attacker but the player's killer: what a killer bot's blow looks like to a receiver.
class OtherAttack : public IAttack {
 public:
  stonewall::AttackRange* AttackRange() const override { return nullptr; }
  void HitEvent() override {}
  void EndAttackEvent() override {}
  void StartAttack(IDamageReceiver*) override {}
};

// Writes down every "OnDamageReceiverDead" raised on the bus, with what the
// receiver looked like at that moment.
class DeathWatch {
 public:
  DeathWatch() : subscription_(Bus().Listen(korva::CallbackKeys::OnDamageReceiverDead, this, &DeathWatch::OnDead)) {}
  DeathWatch(const DeathWatch&) = delete;
  DeathWatch& operator=(const DeathWatch&) = delete;

  std::vector<IDamageReceiver*> dead;
  std::vector<bool> activeWhenRaised;

 private:
  static korva::CallbackSystem& Bus() { return *korva::KorvaFW::CallbackSystem(); }
  void OnDead(const korva::EventParams* params) {
    const auto* payload = dynamic_cast<const OnDamageReceiverDeadParams*>(params);
    ASSERT_NE(payload, nullptr) << "the death payload carries the receiver";
    dead.push_back(payload->DamageReceiver());
    activeWhenRaised.push_back(payload->DamageReceiver()->Transform().gameObject().activeInHierarchy());
  }

  engine::Subscription subscription_;
};

// The real game booted into its first level (services, framework, content,
// physics), with small fixtures built far from the level's own objects.
class ArenaTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The arena's ground: its top is at y = 0 around this point.
  static inline const glm::vec3 kArena{300.0f, 0.0f, 300.0f};

  ArenaTest() { game.Start(); }

  FXFactory& fx() const { return *Services::Container().Single<FXFactory>(); }
  Wallet& wallet() const { return *Services::Container().Single<Wallet>(); }
  AudioDataProvider& audio() const { return *Services::Container().Single<AudioDataProvider>(); }
  UIFactory& ui() const { return *Services::Container().Single<UIFactory>(); }
  GameFactory& factory() const { return *Services::Container().Single<GameFactory>(); }

  static int Layer(const char* name) { return engine::Layers::NameToLayer(name); }
  static int Mask(std::initializer_list<const char*> names) { return engine::Layers::GetMask(names); }
  static glm::vec3 At(float x, float y, float z) { return kArena + glm::vec3(x, y, z); }

  void Frames(int count) { game.Frames(count); }
  // Enough whole frames to cover the time.
  void Seconds(float seconds) { game.Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

  // A static box with its centre at `center`.
  engine::GameObject& Block(const std::string& name, const glm::vec3& center, const glm::vec3& size, const char* layer) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer(Layer(layer));
    object.transform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
  }
  engine::GameObject& Ground() { return Block("Ground", At(0, -0.5f, 0), {40.0f, 1.0f, 40.0f}, "Ground"); }

  // A copy of a template read from content-style JSON, placed in the level.
  engine::GameObject& Spawn(const nlohmann::json& document, const glm::vec3& position) {
    templates_.push_back(charactertest::ReadTemplate(document));
    return engine::Instantiate(*templates_.back(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  // A survivor as its template wires it: the body on the "DamageReceiver" layer, a
  // movement component on a child (so the list can name it; without a body to move,
  // so that tests may place the survivor by hand), the visible body under "Skin".
  SurvivorDamageReceiver& Survivor(const glm::vec3& position, int priority = 2, bool kinematic = true) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Survivor", "layer": "DamageReceiver",
      "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true, "freezeRotation": true}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "SurvivorDamageReceiver", "fields": {"_priority": 2, "_bloodPS": "Prefabs/FX/Blood PS",
          "_rb": ".", "_collider": ".", "_skinTransform": "Skin", "_componentsToDisable": ["Legs"]}}
      ],
      "children": [
        {"name": "Legs", "components": [{"type": "MoveAlongInput", "fields": {"Speed": 4}}]},
        {"name": "Skin"}
      ]
    })");
    document["components"][0]["fields"]["isKinematic"] = kinematic;
    document["components"][2]["fields"]["_priority"] = priority;
    engine::GameObject& object = Spawn(document, position);
    auto& receiver = *object.GetComponent<SurvivorDamageReceiver>();
    receiver.Initialize(wallet(), nullptr, fx(), ui(), audio());
    return receiver;
  }

  // A skin from the test kit (animator with the swing clip, a weapon whose hit point
  // is 1 unit in front, radius 0.8) put on under `parent`.
  Skin& WearSkin(engine::Transform& parent, const std::string& name) {
    skins_.push_back(charactertest::SkinTemplate(name));
    return *engine::Instantiate(*engine::TemplateRoot(*skins_.back()), &parent).GetComponent<Skin>();
  }

  // The player's killer, set up as its Initialize does, without a camera to shake.
  PlayerAttack& PlayerKiller(const glm::vec3& position) {
    engine::GameObject& killer = Spawn(nlohmann::json::parse(R"({
      "name": "Killer",
      "components": [{"type": "PlayerAttack", "fields": {"MoveAlongInput": "Legs"}}],
      "children": [{"name": "Legs", "components": [{"type": "MoveAlongInput", "fields": {"Speed": 4}}]}]
    })"), position);
    auto& attack = *killer.GetComponent<PlayerAttack>();
    attack.Initialize(nullptr, fx(), audio(), WearSkin(killer.transform(), "Killer"));
    return attack;
  }
  // Where a killer's blow lands: its weapon's hit point.
  static glm::vec3 TipOf(const glm::vec3& killerPosition) { return killerPosition + glm::vec3(0.0f, 0.0f, 1.0f); }

  // How many sound channels are playing the catalogue's sound of that kind.
  int Playing(AudioDataType type) const {
    const auto& clip = audio().GetAudioData(type).audioClip;
    int count = 0;
    for (korva::AudioController* controller : korva::KorvaFW::AudioManager()->AudioControllers()) {
      if (controller->IsPlaying() && controller->AudioSource()->clip == clip) ++count;
    }
    return count;
  }

  template <typename T>
  std::vector<T*> Live() const {
    return engine::Engine::Current().template FindObjectsOfType<T>();
  }
  // Live objects of that name (copies keep their template's name).
  int CountNamed(const std::string& name) const {
    std::set<const engine::GameObject*> objects;
    for (engine::Component* c : Live<engine::Component>()) {
      if (c->gameObject().name() == name) objects.insert(&c->gameObject());
    }
    return static_cast<int>(objects.size());
  }

  GameHarness game;

 private:
  std::vector<std::unique_ptr<engine::GameObject>> templates_;
  std::vector<std::shared_ptr<engine::TemplateAsset>> skins_;
};

}  // namespace stonewall::testing
