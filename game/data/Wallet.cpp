/*
 * Changes the balance inside the live progress record and tells listeners; a change reaches the
 * store only when SavedDataProvider::SaveProgress runs.
 */
#include "game/data/Wallet.h"

#include "game/data/Counter.h"
#include "game/data/SavedDataProvider.h"

namespace stonewall {

std::int32_t Wallet::Money() const { return _savedDataProvider->PlayerProgress()->Money; }

void Wallet::AddMoney(std::int32_t count) {
  _moneyEarnedAtCurrentSession = SaturatingAdd(_moneyEarnedAtCurrentSession, count);
  ChangeMoney(count);
}

bool Wallet::TryToBuy(std::int32_t price) {
  if (Money() < price) return false;
  // Bypasses AddMoney, so a purchase lowers the balance but not the session's earnings.
  ChangeMoney(-price);
  return true;
}

void Wallet::ChangeMoney(std::int32_t amount) {
  std::int32_t& money = _savedDataProvider->PlayerProgress()->Money;
  // Saturating, so a sum past the 32-bit limit stops there instead of overflowing.
  money = SaturatingAdd(money, amount);
  if (!OnMoneyChanged.Empty()) OnMoneyChanged.Invoke(Money());
}

}  // namespace stonewall
