#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace stonewall {

class SavedDataProvider;
class SkinData;
class Wallet;

// The shop's one action button under the preview: buys the shown skin, wears an
// owned one, or says it is worn already. Its look changes only through Set.
class ShopApplyButton : public engine::Behaviour {
 public:
  enum class Look { Applied, Bought, NotEnoughMoney, Price };

  static constexpr const char* AppliedMessage = "Applied";
  static constexpr const char* ApplyMessage = "Apply";

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize(SavedDataProvider& savedDataProvider, Wallet& wallet);
  // Worn on either side: "Applied"; owned: "Apply"; otherwise the price, on the
  // too-dear background when the balance is below it: the button greyed and the
  // price in red, nothing like the buyable green. Nothing without a skin.
  void Set(const SkinData* skinData);

  // The look the last Set chose.
  Look CurrentLook() const { return _look; }

  engine::Ref<engine::Button> Button;

  engine::Image* BgImage() const { return _bgImage.Get(); }
  engine::Text* MessageText() const { return _messageText.Get(); }
  engine::Text* PriceText() const { return _priceText.Get(); }
  engine::GameObject* Gloss() const { return _gloss.Get(); }
  const std::shared_ptr<engine::Sprite>& SpriteOf(Look look) const;

 private:
  void ShowMessage(const char* message);
  void ShowPrice(const SkinData& skinData);
  void SetGloss(bool shown);
  void SetTooDearColours(bool tooDear);

  std::shared_ptr<engine::Sprite> _defaultSprite;
  std::shared_ptr<engine::Sprite> _appliedSprite;
  std::shared_ptr<engine::Sprite> _boughtSprite;
  std::shared_ptr<engine::Sprite> _notEnoughMoneySprite;
  engine::Ref<engine::Image> _bgImage;
  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::GameObject> _gloss;
  SavedDataProvider* _savedDataProvider = nullptr;
  Wallet* _wallet = nullptr;
  Look _look = Look::Price;
  glm::vec4 _tooDearColour{0.42f, 0.44f, 0.5f, 1.0f};
  glm::vec4 _tooDearPriceColour{1.0f, 0.38f, 0.36f, 1.0f};
  // The template's own colours, taken at the first Set.
  glm::vec4 _buttonColour{1.0f};
  glm::vec4 _priceColour{1.0f};
  bool _coloursTaken = false;
};

}  // namespace stonewall
