/*
 * Builds the tree of scene objects and decides when component hooks are due. The cached
 * activeInHierarchy_ flags are refreshed over the whole subtree before PropagateActivation runs
 * any hook. A component added to an active object wakes at once, while a template tree stays
 * unknown to the engine until Attach places it in a scene, and sleeps until Wake.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
  // Children go first, so this object's own components still exist while theirs are destroyed.
  children_.clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, Scene* scene) {
  SceneManager& scenes = Engine::Current().scenes();
  Scene* target = scene ? scene : scenes.GetActiveScene();
  if (!target) target = &scenes.CreateScene("Untitled");
  auto object = std::make_unique<GameObject>(std::move(name), target);
  GameObject& ref = *object;
  target->AddRoot(std::move(object));
  return ref;
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
  GameObject& owner = parent.gameObject();
  auto object = std::make_unique<GameObject>(std::move(name), owner.scene_);
  GameObject& ref = *object;
  ref.parent_ = &owner;
  // A child created under an inactive parent starts inactive in the hierarchy, though its own
  // activeSelf_ is true.
  ref.activeInHierarchy_ = owner.activeInHierarchy_;
  owner.children_.push_back(std::move(object));
  return ref;
}

void GameObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // If the result here is unchanged, nothing below can change either, so the walk stops.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  // Switching on a child of an inactive parent changes only activeSelf_, so no hook runs until the
  // parent is switched on.
  if (was != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
  Component& ref = *component;
  ref.gameObject_ = this;
  if (!typeName.empty()) ref.typeName_ = std::move(typeName);
  components_.push_back(std::move(component));
  if (isTemplate()) return ref;
  Engine& engine = Engine::Current();
  engine.RegisterComponent(ref);
  if (activeInHierarchy()) {
    ref.awoken_ = true;
    ref.Awake();
    // Everything is checked again because Awake may have disabled or destroyed the component,
    // deactivated the object, or already caused OnEnable to run.
    if (ref.enabled_ && !ref.onEnableCalled_ && !ref.IsDestroyed() && activeInHierarchy()) {
      ref.onEnableCalled_ = true;
      ref.OnEnable();
    }
    if (ref.enabled_ && !ref.started_) engine.QueueStart(ref);
  }
  return ref;
}

void GameObject::PropagateActivation(bool nowActive) {
  if (isTemplate()) return;
  Engine& engine = Engine::Current();
  // Hooks may add components or children: walk by index and re-check state.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.IsDestroyed()) continue;
    if (nowActive) {
      // A hook has switched the object off again, and that nested call has already dealt with the
      // rest.
      if (!activeInHierarchy()) return;
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.onEnableCalled_ && activeInHierarchy()) {
        c.onEnableCalled_ = true;
        c.OnEnable();
      }
      if (c.enabled_ && !c.started_) engine.QueueStart(c);
    } else {
      if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
      }
      // Comes after OnDisable, so a routine started by that hook is stopped too.
      engine.routines().StopAllOwnedBy(&c);
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // A child that is switched off itself was inactive before and after the change, so its subtree
    // gets no hooks.
    if (child.activeSelf_ && !child.IsDestroyed()) child.PropagateActivation(nowActive);
  }
}

namespace {
void RequireDetachedRoot(const GameObject* tree) {
  if (!tree || !tree->isTemplate() || tree->parent()) throw std::logic_error("only a template root can be attached");
}
}  // namespace

GameObject& GameObject::Attach(std::unique_ptr<GameObject> tree, Scene& scene) {
  RequireDetachedRoot(tree.get());
  GameObject& ref = *tree;
  scene.AddRoot(std::move(tree));
  ref.RegisterTree();
  return ref;
}

GameObject& GameObject::Attach(std::unique_ptr<GameObject> tree, Transform& parent) {
  RequireDetachedRoot(tree.get());
  GameObject& ref = *tree;
  GameObject& owner = parent.gameObject();
  ref.parent_ = &owner;
  ref.SetSceneRecursive(owner.scene_);
  ref.RefreshActiveInHierarchy();
  ref.transform_.Invalidate();
  owner.children_.push_back(std::move(tree));
  // Under a template parent the tree receives a null scene and remains a template, so its
  // components stay unregistered.
  if (!ref.isTemplate()) ref.RegisterTree();
  return ref;
}

void GameObject::Wake() {
  // An inactive tree is left asleep; a later SetActive that makes it active wakes it instead.
  if (activeInHierarchy()) PropagateActivation(true);
}

void GameObject::RegisterTree() {
  Engine& engine = Engine::Current();
  for (const auto& c : components_) {
    // An object's components are registered before those of its children, so the engine's lists
    // follow tree order.
    if (!c->IsDestroyed()) engine.RegisterComponent(*c);
  }
  for (const auto& child : children_) child->RegisterTree();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
