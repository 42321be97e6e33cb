/*
 * Registers the skin asset type and shows its fields to a visitor by name; the visitor knows a
 * field by its string, which must stay even if the member is renamed.
 */
#include "game/data/SkinData.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_DATA_ASSET(SkinData)

void SkinData::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("CharacterType", CharacterType);
  visitor.Field("SkinTypeId", SkinTypeId);
  visitor.Field("Prefab", Prefab);
  visitor.Field("IconSprite", IconSprite);
  visitor.Field("Price", Price);
  visitor.Field("ShopSize", ShopSize);
  visitor.Field("ShopLocalPosition", ShopLocalPosition);
}

}  // namespace stonewall
