#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldVisitor;

// Base of every component. Override only the hooks you use.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  // Registered type name (set when the component is added).
  const std::string& TypeName() const { return typeName_; }

  // Only behaviours can be switched off; plain components are always enabled.
  bool enabled() const { return enabled_; }
  bool isActiveAndEnabled() const;

  // The component's fields as content sees them (load, validate, write).
  virtual void Visit(FieldVisitor& visitor);

  // Routines run on this component and stop with its object's deactivation or destruction.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationFocus(bool) {}

 protected:
  void SetEnabledInternal(bool value);

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  std::size_t engineSlot_ = static_cast<std::size_t>(-1);
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
 public:
  void SetEnabled(bool value) { SetEnabledInternal(value); }
};

}  // namespace engine
