#include "game/data/Wallet.h"

#include "game/data/SavedDataProvider.h"

namespace stonewall {

std::int32_t Wallet::Money() const { return _savedDataProvider->PlayerProgress()->Money; }

void Wallet::AddMoney(std::int32_t count) {
  _moneyEarnedAtCurrentSession += count;
  ChangeMoney(count);
}

bool Wallet::TryToBuy(std::int32_t price) {
  if (Money() < price) return false;
  ChangeMoney(-price);
  return true;
}

void Wallet::ChangeMoney(std::int32_t amount) {
  _savedDataProvider->PlayerProgress()->Money += amount;
  if (!OnMoneyChanged.Empty()) OnMoneyChanged.Invoke(Money());
}

}  // namespace stonewall
