/*
 * Drives one side's page of skin cells: it marks the skins the player does not own, swaps the page
 * in and out, and animates the cells' entrance. Saved progress is read in Initialize alone, so a
 * lock shown there stays until other code turns it off on the cell. Show and Hide switch the
 * container and the button sprite together, and Show ends by replaying the entrance.
 */
#include "game/ui/shop/ShopTab.h"

#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/ui/shop/SkinCell.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ShopTab)

void ShopTab::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("CharacterType", CharacterType);
  visitor.Field("_buttonImage", _buttonImage);
  visitor.Field("_defaultSprite", _defaultSprite);
  visitor.Field("_closedSprite", _closedSprite);
  visitor.Field("_container", _container);
  visitor.Field("_skinCells", _skinCells);
  visitor.Field("bounceDelayDelta", bounceDelayDelta);
  visitor.Field("bounceDuration", bounceDuration);
  visitor.Field("bounceEase", bounceEase);
}

void ShopTab::Initialize(SavedDataProvider& savedDataProvider) {
  const SkinProgress& progress = *savedDataProvider.SkinProgress();
  for (const engine::Ref<SkinCell>& ref : _skinCells) {
    SkinCell* cell = ref.Get();
    // A cell with no skin has no id to look up, so its lock is left as it is.
    if (cell && cell->SkinData && !progress.SkinIsOpened(cell->SkinData->SkinTypeId)) cell->EnableLock();
  }
}

void ShopTab::Show() {
  if (engine::GameObject* container = _container.Get()) container->SetActive(true);
  if (engine::Image* image = _buttonImage.Get()) image->sprite = _defaultSprite;
  PlayBounceAnimation();
}

void ShopTab::Hide() {
  if (engine::GameObject* container = _container.Get()) container->SetActive(false);
  if (engine::Image* image = _buttonImage.Get()) image->sprite = _closedSprite;
}

void ShopTab::PlayBounceAnimation() {
  for (std::size_t i = 0; i < _skinCells.size(); ++i) {
    SkinCell* cell = _skinCells[i].Get();
    if (!cell) continue;
    engine::Transform& target = cell->transform();
    // A replay starts over rather than fighting the bounce still running.
    engine::Tweens::KillAllOf(target);
    target.SetLocalScale(glm::vec3(0.0f));
    // The delay grows with the slot index: with the default values the third cell starts at 0.25 +
    // 2 * 0.1 = 0.45 s. An empty slot keeps its turn and leaves a gap.
    engine::Tweens::ToScale(target, 1.0f, bounceDuration)
        .SetDelay(BounceStartDelay + static_cast<float>(i) * bounceDelayDelta)
        .SetEase(bounceEase);
  }
}

}  // namespace stonewall
