/*
 * Swaps the skin model under a character and adjusts it for the shop. Both the player and the
 * random choice end in SetSkin, which replaces the model and its data together. The shop methods
 * work on that pair, so they have an effect only after a skin has been set.
 */
#include "game/characters/SkinResolver.h"

#include <glm/glm.hpp>

#include "game/characters/Skin.h"
#include "game/data/SkinData.h"
#include "game/data/SkinDataProvider.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(SkinResolver)

void SkinResolver::Visit(engine::FieldVisitor& visitor) { visitor.Field("_currentSkin", _currentSkin); }

void SkinResolver::Initialize(SkinDataProvider& skinDataProvider) { _skinDataProvider = &skinDataProvider; }

void SkinResolver::SetPlayerSkin(CharacterType characterType) {
  // Without a provider this passes null, which still removes the skin worn now.
  SetSkin(_skinDataProvider ? _skinDataProvider->GetPlayerSkinData(characterType) : nullptr);
}

void SkinResolver::SetRandomSkin(CharacterType characterType) {
  SetSkin(_skinDataProvider ? _skinDataProvider->GetRandomSkinData(characterType) : nullptr);
}

void SkinResolver::SetSkin(const SkinData* skinData) {
  if (Skin* current = _currentSkin.Get()) engine::Destroy(&current->gameObject());
  _currentSkinData = skinData;
  // Under a parent the copy keeps the template's local position, rotation and scale.
  _currentSkin.Reset(skinData ? engine::Instantiate(skinData->Prefab, &transform()) : nullptr);
}

void SkinResolver::SetShopSize() {
  Skin* skin = _currentSkin.Get();
  // Both are checked because a skin bound through Visit has no data until SetSkin runs.
  if (!skin || !_currentSkinData) return;
  // Replaces the template's scale and does not multiply it: a ShopSize of 2 gives (2, 2, 2)
  // whatever the scale was.
  skin->transform().SetLocalScale(glm::vec3(1.0f) * _currentSkinData->ShopSize);
}

void SkinResolver::SetShopLocalPosition() {
  Skin* skin = _currentSkin.Get();
  if (!skin || !_currentSkinData) return;
  // A zero position means no override, so the template's own local position stays.
  if (_currentSkinData->ShopLocalPosition != glm::vec3(0.0f)) {
    skin->transform().SetLocalPosition(_currentSkinData->ShopLocalPosition);
  }
}

}  // namespace stonewall
