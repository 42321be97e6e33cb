#pragma once
#include <memory>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Object.h"

namespace engine {

// What the fields of a copied object carry beside their JSON: references and assets
// as indices into these lists, so that a copy points at exactly the original's
// targets (or at their copies) without going through paths.
struct CopyTable {
  std::vector<Object*> objects;  // game objects and components
  std::vector<std::shared_ptr<Asset>> assets;
};

}  // namespace engine
