#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class Wallet;
class LevelInfoProvider;
class MoneyDisplay;
class LevelExperienceDisplay;

// The player's standing outside the match: the money balance (and an experience
// bar that is not switched on). Lives until the next level or the next start screen.
class PlayerInfoScreen : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize(Wallet& wallet, LevelInfoProvider& levelInfoProvider);

  stonewall::MoneyDisplay* MoneyDisplay() const { return _moneyDisplay.Get(); }
  stonewall::LevelExperienceDisplay* LevelExperienceDisplay() const { return _levelExperienceDisplay.Get(); }

 private:
  void OnLevelStart();

  engine::Ref<stonewall::MoneyDisplay> _moneyDisplay;
  engine::Ref<stonewall::LevelExperienceDisplay> _levelExperienceDisplay;
};

}  // namespace stonewall
