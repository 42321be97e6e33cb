#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {
class Text;
}

namespace stonewall {

class ScalePunch;
class Wallet;

// The money balance as a plain number, kept up to date with every change of the
// wallet. A rise (not the first showing, not a spend) pops the ScalePunch
// components on the display's objects.
class MoneyDisplay : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  // Follows the wallet's balance from now on and shows it at once.
  void Initialize(Wallet& wallet);
  // Decimal digits only: no grouping, no currency sign.
  void DisplayMoney(std::int32_t money);

  engine::Text* Label() const { return _text.Get(); }

 private:
  engine::Ref<engine::Text> _text;
  std::vector<ScalePunch*> _pops;  // on this object and under it, found once
  bool _shown = false;
  std::int32_t _shownMoney = 0;
  // The wallet outlives every screen, so the display leaves its event when it goes.
  engine::Subscription _moneyChanged;
};

}  // namespace stonewall
