/*
 * Builds objects in a private engine, ticks it and records contact hooks as strings for the
 * physics tests. Tests make shapes with the helpers, attach a ContactLog to the objects they
 * listen to, advance with Steps, then compare and empty the record through Take. The ContactLogs
 * made by Log share the fixture's one vector, so the strings also show the order of hooks across
 * objects. Layer names are global state, set in the constructor and reset in the destructor.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::physicstest {

// Writes every contact hook its object receives as "<object> <hook> <other object>".
class ContactLog : public Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(&log) {}

  void OnTriggerEnter(Collider& other) override {
    Write("TriggerEnter", other.gameObject());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider& other) override { Write("TriggerExit", other.gameObject()); }
  void OnCollisionEnter(const Collision& collision) override {
    // A copy, so tests can read the details after the hook has returned; the next enter overwrites
    // it.
    lastEnter = collision;
    Write("CollisionEnter", *collision.gameObject);
  }
  void OnCollisionExit(const Collision& collision) override { Write("CollisionExit", *collision.gameObject); }

  Collision lastEnter;
  std::function<void(Collider&)> onTriggerEnter;  // runs after the entry is logged

 private:
  void Write(const char* hook, const GameObject& other) {
    log_->push_back(gameObject().name() + " " + hook + " " + other.name());
  }
  std::vector<std::string>* log_;
};

// A real physics world in an engine of its own, stepped at the default 0.02 s,
// with the game's layer names.
class PhysicsFixture : public ::testing::Test {
 public:
  static constexpr float kStep = 0.02f;

  // Runs before a derived constructor or SetUp, so the layer names can be looked up there.
  PhysicsFixture() : scene(engine.scenes().CreateScene("Physics")) {
    Layers::ResetToDefaults();
    Layers::SetName(8, "Ground");
    Layers::SetName(9, "DamageReceiver");
    Layers::SetName(10, "Building");
    Layers::SetName(11, "Character");
  }
  ~PhysicsFixture() override { Layers::ResetToDefaults(); }

  GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
    GameObject& object = GameObject::Create(name, &scene);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }
  BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
    BoxCollider& box = Object(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
    SphereCollider& sphere = Object(name, position, layer).AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }
  ContactLog& Log(GameObject& object) { return object.AddComponent<ContactLog>(log); }
  // Leaves the same vector empty, so the pointers held by the ContactLogs stay valid and the next
  // check sees new entries only.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // Ticks the whole engine, not the physics alone; 50 steps make one second.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kStep);
  }
  PhysicsWorld& world() { return PhysicsWorld::Current(); }

  // Declared before the engine: hooks still write to it while the scenes go.
  std::vector<std::string> log;
  Engine engine;
  // Must stay below the engine: members are initialised in declaration order, and this one comes
  // from it.
  Scene& scene;
};

}  // namespace engine::physicstest
