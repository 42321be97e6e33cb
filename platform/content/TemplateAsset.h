#pragma once
#include <memory>

#include "platform/content/Asset.h"
#include "platform/content/Prefab.h"
#include "platform/core/GameObject.h"

namespace engine {

// A loaded template: its object tree, built once as template objects (in no scene,
// never woken). Instantiate copies it.
class TemplateAsset : public Asset {
 public:
  TemplateAsset() = default;
  ~TemplateAsset() override;

  // Null while the template is still being built (a template that refers to itself).
  GameObject* root() const { return root_.get(); }
  void SetRoot(std::unique_ptr<GameObject> root) { root_ = std::move(root); }
  // Drops the tree (the store does so on shutdown, breaking templates that refer to themselves).
  std::unique_ptr<GameObject> ReleaseRoot() { return std::move(root_); }

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace engine
