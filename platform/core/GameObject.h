#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, layer, active flag, a transform and components.
// Its scene (or its parent) owns it; it owns its children and components.
class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;

  // Creates an object at the root of a scene (the active scene when none is given)
  // or under a parent. The object starts active.
  static GameObject& Create(std::string name, Scene* scene = nullptr);
  static GameObject& Create(std::string name, Transform& parent);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // An object made with no scene (GameObject(name, nullptr)) is a template object, as
  // are the children created under it: its components are never registered with the
  // engine nor woken. Templates and objects being built from content are such trees.
  bool isTemplate() const { return scene_ == nullptr; }
  // Moves a template tree into a scene (at its root, or under a parent, joining the
  // parent's scene) and registers its components with the engine. Nothing wakes yet:
  // call Wake once every tree is in place, so that Awake sees its neighbours.
  static GameObject& Attach(std::unique_ptr<GameObject> tree, Scene& scene);
  static GameObject& Attach(std::unique_ptr<GameObject> tree, Transform& parent);
  // Runs Awake and OnEnable, in tree order, on the active objects of an attached tree.
  void Wake();

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and re-parenting, so it costs no walk up the tree.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivation takes effect at once: OnDisable runs, routines stop, no further updates.
  void SetActive(bool value);

  // Adds a component; Awake and OnEnable run at once when the object is active.
  template <typename T, typename... A>
  T& AddComponent(A&&... args) {
    NoteFrameHooks<T>();
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component, std::string typeName = {});

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = As<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object and its descendants, depth first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object and its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneManager;

  // A final type is matched on its exact type, much cheaper than a dynamic_cast.
  template <typename T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  // Runs Awake/OnEnable or OnDisable on this subtree after an activation change.
  void PropagateActivation(bool nowActive);
  void SetSceneRecursive(Scene* scene);
  void RegisterTree();
  // Recomputes activeInHierarchy from activeSelf and the parent, down the subtree
  // as far as it changes.
  void RefreshActiveInHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ here and on every ancestor
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
