#pragma once
#include <cstdint>

#include "game/flow/IService.h"
#include "platform/core/HandlerList.h"

namespace stonewall {

class SavedDataProvider;

// All money passes through here: the balance is the saved progress's Money.
class Wallet : public IService {
 public:
  explicit Wallet(SavedDataProvider& savedDataProvider) : _savedDataProvider(&savedDataProvider) {}

  // Raised after every change of the balance, with the new balance.
  engine::HandlerList<std::int32_t> OnMoneyChanged;

  std::int32_t Money() const;
  std::int32_t MoneyAtCurrentSession() const { return _moneyEarnedAtCurrentSession; }

  void AddMoney(std::int32_t count);
  // False (and nothing changes) when the balance is below the price.
  bool TryToBuy(std::int32_t price);
  void ResetMoneyEarnedAtCurrentSession() { _moneyEarnedAtCurrentSession = 0; }

 private:
  void ChangeMoney(std::int32_t amount);

  SavedDataProvider* _savedDataProvider;
  std::int32_t _moneyEarnedAtCurrentSession = 0;
};

}  // namespace stonewall
