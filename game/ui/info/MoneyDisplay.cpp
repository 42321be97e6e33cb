/*
 * Writes the wallet's balance into a label and plays the pops when it rises. Initialize subscribes
 * and then shows the balance itself, so later changes and the first showing share DisplayMoney.
 */
#include "game/ui/info/MoneyDisplay.h"

#include <string>

#include "game/data/Wallet.h"
#include "game/effects/ScalePunch.h"
#include "platform/core/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(MoneyDisplay)

void MoneyDisplay::Visit(engine::FieldVisitor& visitor) { visitor.Field("_text", _text); }

void MoneyDisplay::Initialize(Wallet& wallet) {
  _pops.clear();
  gameObject().GetComponentsInChildren<ScalePunch>(_pops, true);
  // Cleared so that the first balance of a newly followed wallet never counts as a rise.
  _shown = false;
  // A second wallet replaces the first.
  _moneyChanged = wallet.OnMoneyChanged.Listen(this, &MoneyDisplay::DisplayMoney);
  DisplayMoney(wallet.Money());
}

void MoneyDisplay::DisplayMoney(std::int32_t money) {
  if (engine::Text* text = _text.Get()) text->text = std::to_string(money);
  // Going from 50 to 80 pops; 80 to 30, or 80 again, does not.
  if (_shown && money > _shownMoney) {
    for (ScalePunch* pop : _pops) pop->Play();
  }
  _shown = true;
  _shownMoney = money;
}

}  // namespace stonewall
