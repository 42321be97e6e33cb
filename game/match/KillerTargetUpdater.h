#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace stonewall {

class KillerBot;
class SurvivorDamageReceiverProvider;

// Every frame gives each killer bot the nearest living survivor, keeps the player
// follower on the player, and announces once that no survivor is left.
class KillerTargetUpdater : public engine::Behaviour {
 public:
  void Update() override;

  void Initialize(SurvivorDamageReceiverProvider& sdrProvider);
  // Without duplicates.
  void AddKillerBot(KillerBot& killerBot);
  void RemoveKillerBot(KillerBot& killerBot);
  // The player survivor; null for a killer player.
  void SetPlayerIsTarget(engine::Transform* player);
  // The bot that always chases the player; null for a killer player.
  void SetPlayerFollower(KillerBot* killerBot);

  bool IsSurvivorsOver() const { return _isSurvivorsOver; }
  KillerBot* PlayerFollower() const { return _playerFollower.Get(); }
  std::vector<KillerBot*> KillerBots() const;

  // Raised at most once: a killer bot found no survivor left.
  engine::HandlerList<> OnSurvivorsAreOver;

 private:
  void CheckPlayerFollower();

  SurvivorDamageReceiverProvider* _sdrProvider = nullptr;
  engine::Ref<engine::GameObject> _player;
  std::vector<engine::Ref<KillerBot>> _killerBots;
  std::vector<KillerBot*> _snapshot;  // reused each frame
  bool _isSurvivorsOver = false;
  bool _hadSurvivors = false;  // the registry has held somebody: only then can it run empty
  engine::Ref<KillerBot> _playerFollower;
};

}  // namespace stonewall
