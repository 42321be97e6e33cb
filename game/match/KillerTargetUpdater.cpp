/*
 * Gives killer bots their targets once a frame, reading a survivor registry that it does not own.
 * Update does nothing until Initialize has supplied that registry. It first corrects the player's
 * follower, then asks the registry for a target for the other bots, and last looks at the
 * registry's count. Both ways of detecting the end share one flag, and once it is set Update
 * returns at the top.
 */
#include "game/match/KillerTargetUpdater.h"

#include <algorithm>

#include "game/characters/KillerBot.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(KillerTargetUpdater)

void KillerTargetUpdater::Initialize(SurvivorDamageReceiverProvider& sdrProvider) { _sdrProvider = &sdrProvider; }

void KillerTargetUpdater::AddKillerBot(KillerBot& killerBot) {
  if (std::find(_killerBots.begin(), _killerBots.end(), &killerBot) != _killerBots.end()) return;
  _killerBots.emplace_back(&killerBot);
}

void KillerTargetUpdater::RemoveKillerBot(KillerBot& killerBot) {
  auto found = std::find(_killerBots.begin(), _killerBots.end(), &killerBot);
  if (found != _killerBots.end()) _killerBots.erase(found);
}

void KillerTargetUpdater::SetPlayerIsTarget(engine::Transform* player) {
  _player.Reset(player ? &player->gameObject() : nullptr);
}

void KillerTargetUpdater::SetPlayerFollower(KillerBot* killerBot) { _playerFollower.Reset(killerBot); }

std::vector<KillerBot*> KillerTargetUpdater::KillerBots() const {
  std::vector<KillerBot*> bots;
  for (const engine::Ref<KillerBot>& bot : _killerBots) bots.push_back(bot.Get());
  return bots;
}

void KillerTargetUpdater::Update() {
  if (_isSurvivorsOver || !_sdrProvider) return;
  if (_player) CheckPlayerFollower();
  KillerBot* follower = _playerFollower.Get();
  // A snapshot: the event's subscribers may change the list.
  _snapshot.clear();
  for (const engine::Ref<KillerBot>& bot : _killerBots) _snapshot.push_back(bot.Get());
  for (KillerBot* bot : _snapshot) {
    // The follower is left out so that a nearer survivor cannot replace the player as its target.
    if (!bot || bot == follower) continue;
    engine::Transform* target = _sdrProvider->GetNearestKillerTarget(*bot);
    bot->SetCurrentTarget(target);
    if (!target && !_isSurvivorsOver) {
      // Set before the event, so a subscriber already sees the hunt as over and later bots in this
      // loop cannot raise it again.
      _isSurvivorsOver = true;
      OnSurvivorsAreOver.Invoke();
    }
  }
  // With no killer bot to look (a killer player hunting alone), the emptied
  // registry itself ends the hunt.
  const int count = _sdrProvider->SDRCount();
  if (count > 0) _hadSurvivors = true;
  // A registry not yet filled must not count as a finished hunt: with no bots, counts of 0, 0, 3,
  // 0 raise the event on the last one only.
  if (count == 0 && _hadSurvivors && !_isSurvivorsOver) {
    _isSurvivorsOver = true;
    OnSurvivorsAreOver.Invoke();
  }
}

void KillerTargetUpdater::CheckPlayerFollower() {
  KillerBot* follower = _playerFollower.Get();
  if (!follower) return;
  engine::Transform* target = follower->CurrentTarget();
  // Needs a live _player, which Update checks before calling. The target is set again only when it
  // has drifted from the player.
  if (!target || target != &_player->transform()) follower->SetCurrentTarget(_sdrProvider->GetPlayerAsTarget());
}

}  // namespace stonewall
