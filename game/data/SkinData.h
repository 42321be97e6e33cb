#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "game/characters/Skin.h"
#include "game/data/CharacterType.h"
#include "game/data/SkinTypeId.h"
#include "platform/content/Asset.h"
#include "platform/content/Prefab.h"

namespace engine {
class Sprite;
}

namespace stonewall {

// One skin of the catalogue ("ScriptableObjects/SkinData/...").
class SkinData : public engine::DataAsset {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  stonewall::CharacterType CharacterType = stonewall::CharacterType::None;
  stonewall::SkinTypeId SkinTypeId = stonewall::SkinTypeId::none;
  engine::Prefab<Skin> Prefab;
  std::shared_ptr<engine::Sprite> IconSprite;
  std::int32_t Price = 0;
  float ShopSize = 1.0f;
  glm::vec3 ShopLocalPosition{0.0f};  // applied in the shop preview only when not zero
};

}  // namespace stonewall
