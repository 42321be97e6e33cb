#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;

// Points of the frame at which engine subsystems (input, physics, tweens,
// cameras, rendering) plug in.
// WhileSuspended hooks run instead of the whole frame while the engine is suspended.
enum class FramePhase { Input, PhysicsStep, AfterUpdate, Cameras, Render, AfterFrame, WhileSuspended };

// The frame loop and the owner of scenes, routines and engine modules.
// One engine is current at a time (the game's, or a test's).
class Engine {
 public:
  struct Settings {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 16;
  };

  Engine();
  explicit Engine(Settings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }

  // Runs one frame of the given length.
  void Tick(float frameTime);

  int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // Destruction takes effect at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Tears the object down now (scene unloads).
  void DestroyImmediate(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);

  // Delivers a focus change to every active component.
  void SendApplicationFocus(bool hasFocus);
  // A suspended engine's frames do nothing but run the WhileSuspended hooks (the
  // window's events, which may resume it): no time passes, nothing updates or
  // draws, as a phone stops an app it has put in the background.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }

  // Engine-wide modules (physics world, resource store, ...), created on first use,
  // destroyed after the scenes.
  template <typename T>
  T& Module() {
    auto it = modules_.find(std::type_index(typeid(T)));
    if (it == modules_.end()) {
      it = modules_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::make_shared<T>())).first;
      moduleOrder_.push_back(it->second);
    }
    return *static_cast<T*>(it->second.get());
  }
  template <typename T>
  T* FindModule() {
    auto it = modules_.find(std::type_index(typeid(T)));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <typename T>
  void SetModule(std::shared_ptr<T> module) {
    modules_[std::type_index(typeid(T))] = module;
    moduleOrder_.push_back(module);
  }

  // Every live component, in creation order (null slots are compacted between frames).
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!c || c->IsDestroyed()) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_) {
      if (!c || c->IsDestroyed()) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }

  // Called by GameObject as components come and go.
  void RegisterComponent(Component& component);
  void UnregisterComponent(Component& component);
  void QueueStart(Component& component);
  void RunPendingStarts();

 private:
  void RunHooks(FramePhase phase);
  void ProcessDestroyQueue();
  void CompactComponents();
  // The per-frame hooks, each with the components that may still need it.
  enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kPhaseCount };
  // Calls fn on each started, active and enabled component of the phase's list,
  // dropping those whose class leaves the hook as the base's no-op.
  template <typename Fn>
  void ForEachStarted(Phase phase, Fn&& fn);

  Settings settings_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<Component*> components_;
  std::vector<Component*> phaseLists_[kPhaseCount];
  bool phaseListsDirty_[kPhaseCount] = {};
  std::vector<Component*> pendingStarts_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  double accumulator_ = 0.0;
  bool suspended_ = false;
  bool componentsDirty_ = false;
  std::unordered_map<std::type_index, std::shared_ptr<void>> modules_;
  std::vector<std::shared_ptr<void>> moduleOrder_;
  Engine* previous_ = nullptr;
};

// Shorthands on the current engine.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
