#pragma once
#include <memory>
#include <vector>

#include "game/data/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace stonewall {

class SavedDataProvider;
class SkinCell;

// The skins of one side in the shop: a container of cells and the look of the
// tab's button while the tab is open or closed.
class ShopTab : public engine::Behaviour {
 public:
  // The first cell starts to grow this long after the tab is shown.
  static constexpr float BounceStartDelay = 0.25f;

  void Visit(engine::FieldVisitor& visitor) override;

  // Shows the lock on every cell whose skin is not owned; owned ones stay as
  // the template has them.
  void Initialize(SavedDataProvider& savedDataProvider);
  void Show();
  void Hide();
  // Each cell grows from nothing, one after another.
  void PlayBounceAnimation();

  const std::vector<engine::Ref<SkinCell>>& GetSkinCells() const { return _skinCells; }
  engine::GameObject* Container() const { return _container.Get(); }
  engine::Image* ButtonImage() const { return _buttonImage.Get(); }
  const std::shared_ptr<engine::Sprite>& DefaultSprite() const { return _defaultSprite; }
  const std::shared_ptr<engine::Sprite>& ClosedSprite() const { return _closedSprite; }

  stonewall::CharacterType CharacterType = stonewall::CharacterType::Survivor;
  float bounceDelayDelta = 0.1f;
  float bounceDuration = 0.5f;
  engine::Ease bounceEase = engine::Ease::OutBack;

 private:
  engine::Ref<engine::Image> _buttonImage;
  std::shared_ptr<engine::Sprite> _defaultSprite;
  std::shared_ptr<engine::Sprite> _closedSprite;
  engine::Ref<engine::GameObject> _container;
  std::vector<engine::Ref<SkinCell>> _skinCells;
};

}  // namespace stonewall
