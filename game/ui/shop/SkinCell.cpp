/*
 * Presents one skin as a pressable cell and passes presses on to its listeners. Awake connects the
 * button to Pressed, which raises OnPressed with the cell itself, so one listener can serve many
 * cells. The cell stores neither selection nor ownership; callers switch its focus and lock.
 */
#include "game/ui/shop/SkinCell.h"

#include <string>

#include "game/data/SkinData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(SkinCell)

void SkinCell::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("SkinData", SkinData);
  visitor.Field("_unfocusColor", _unfocusColor);
  visitor.Field("_focusColor", _focusColor);
  visitor.Field("_bgImage", _bgImage);
  visitor.Field("_lock", _lock);
  visitor.Field("_button", _button);
  visitor.Field("_iconImage", _iconImage);
  visitor.Field("_priceText", _priceText);
}

void SkinCell::Awake() {
  if (engine::Button* button = _button.Get()) button->onClick.Subscribe(this, &SkinCell::Pressed);
  // The button is wired before this check, so a cell without a skin still reports presses but
  // keeps the template's icon and price.
  if (!SkinData) return;
  if (engine::Image* icon = _iconImage.Get()) icon->sprite = SkinData->IconSprite;
  if (engine::Text* price = _priceText.Get()) price->text = std::to_string(SkinData->Price);
}

void SkinCell::Pressed() { OnPressed.Invoke(this); }

void SkinCell::EnableFocus() {
  if (engine::Image* bg = _bgImage.Get()) bg->color = _focusColor;
}

void SkinCell::DisableFocus() {
  if (engine::Image* bg = _bgImage.Get()) bg->color = _unfocusColor;
}

void SkinCell::EnableLock() {
  if (engine::GameObject* lock = _lock.Get()) lock->SetActive(true);
}

void SkinCell::DisableLock() {
  if (engine::GameObject* lock = _lock.Get()) lock->SetActive(false);
}

}  // namespace stonewall
