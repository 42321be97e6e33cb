#pragma once
#include <memory>

#include "platform/core/GameObject.h"

namespace engine {

// A template from the resource store: a tree of objects kept outside every
// scene, never woken, copied by Instantiate.
class TemplateAsset;

// The root object of a loaded template (defined by the resource store).
GameObject* TemplateRoot(const TemplateAsset& asset);

// A typed reference to a template whose root carries a T.
template <typename T>
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<TemplateAsset> asset) : asset_(std::move(asset)) {}

  const std::shared_ptr<TemplateAsset>& asset() const { return asset_; }
  explicit operator bool() const { return Get() != nullptr; }
  // The T on the template's root (null when there is no template or no such component).
  T* Get() const {
    GameObject* root = asset_ ? TemplateRoot(*asset_) : nullptr;
    return root ? root->GetComponent<T>() : nullptr;
  }

 private:
  std::shared_ptr<TemplateAsset> asset_;
};

}  // namespace engine
