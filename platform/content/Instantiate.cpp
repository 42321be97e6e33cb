/*
 * Copies an object tree into a running scene. Both Instantiate overloads and InstantiateComponent
 * go through Place, which clones the tree, attaches it under the parent or at a scene's root, sets
 * its position and only then wakes it.
 */
#include "platform/content/Instantiate.h"

#include <stdexcept>

#include "platform/content/ObjectCloner.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

GameObject& Place(const GameObject& original, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
  std::unique_ptr<GameObject> copy = CloneTree(original);
  GameObject* placed = nullptr;
  if (parent) {
    if (parent->gameObject().isTemplate()) throw std::invalid_argument("cannot instantiate under a template object");
    placed = &GameObject::Attach(std::move(copy), *parent);
  } else {
    SceneManager& scenes = Engine::Current().scenes();
    Scene* scene = scenes.GetActiveScene();
    if (!scene) scene = &scenes.CreateScene("Untitled");
    placed = &GameObject::Attach(std::move(copy), *scene);
    placed->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
  }
  // Needs both pointers or neither: rotation is read without a check of its own.
  if (position) placed->transform().SetPositionAndRotation(*position, *rotation);
  // Comes last, so that Awake already sees the final parent and position.
  placed->Wake();
  return *placed;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return Place(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return Place(original, parent, &position, &rotation);
}

Component& InstantiateComponent(const Component& original, Transform* parent, const glm::vec3* position,
                                const glm::quat* rotation) {
  const GameObject& object = original.gameObject();
  GameObject& copy = Place(object, parent, position, rotation);
  std::size_t index = 0;
  // Counts live components ahead of the original, as the copy is expected to hold just those: for
  // the third of three with the first destroyed, index is 1.
  for (const auto& component : object.components()) {
    if (component.get() == &original) break;
    if (!component->IsDestroyed()) ++index;
  }
  return *copy.components().at(index);
}

}  // namespace engine
