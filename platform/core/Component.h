#pragma once
#include <cstddef>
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

  // Lifecycle hooks (order and timing in platform/core/README.md). The
  // per-frame hooks are below, private.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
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
  template <typename T>
  friend constexpr unsigned char FrameHooksOf();

  // The per-frame hooks. The engine calls one only on components whose type
  // overrides it, as worked out from the type (FrameHooks.h) when the component
  // is registered. They are private so that an override cannot call these empty
  // ones: such a call does not build. An override may still call the hook of a
  // base class between it and Component that overrides it too.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  static constexpr unsigned char kFixedUpdatePhase = 1;
  static constexpr unsigned char kUpdatePhase = 2;
  static constexpr unsigned char kLateUpdatePhase = 4;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  // The per-frame hooks its type overrides, set when it is registered.
  unsigned char phases_ = 0;
  std::size_t engineSlot_ = kNoSlot;
  std::size_t phaseSlots_[3] = {kNoSlot, kNoSlot, kNoSlot};  // in the engine's per-hook lists
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
 public:
  void SetEnabled(bool value) { SetEnabledInternal(value); }
};

}  // namespace engine
