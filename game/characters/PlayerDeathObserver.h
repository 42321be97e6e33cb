#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace stonewall {

class LevelInfoProvider;
class SurvivorDamageReceiver;

// Tells the match that the player's survivor has died, so that it ends as lost.
class PlayerDeathObserver : public engine::Component {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // Keeps the provider (the level changes, the provider stays) and listens to the
  // player's death. The survivor calls it before subscribing anything of its own,
  // so the match hears of the death first.
  void Initialize(LevelInfoProvider& levelInfoProvider);

  // Ends the current match as the player's loss; nothing without a current match.
  void Death();

  SurvivorDamageReceiver* PlayerDamageReceiver() const { return _playerDamageReceiver.Get(); }

 private:
  engine::Ref<SurvivorDamageReceiver> _playerDamageReceiver;
  LevelInfoProvider* _levelInfo = nullptr;
  engine::Subscription _deathSubscription;
};

}  // namespace stonewall
