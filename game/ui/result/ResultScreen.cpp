/*
 * Runs a match result screen from its first sound to the loading of a level. Initialize stores the
 * services, fills in the earnings and connects the button; PlayStartAnimation separately pops the
 * blocks in. A button press ends in LeaveScreen, which hands control to the state machine.
 */
#include "game/ui/result/ResultScreen.h"

#include <string>

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/LoadLevelState.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stonewall {

void ResultScreen::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_content", _content);
  visitor.Field("_stats", _stats);
  visitor.Field("_continue", _continue);
  // The field name comes from the derived screen's constructor, as each names its button
  // differently.
  visitor.Field(_buttonField, _button);
  visitor.Field("_moneyText", _moneyText);
}

void ResultScreen::Initialize(GameStateMachine& stateMachine, Wallet& wallet, AudioDataProvider& audioDataProvider) {
  _stateMachine = &stateMachine;
  _audioDataProvider = &audioDataProvider;
  // Earnings of 120 read "+120", and none read "+0".
  if (engine::Text* money = _moneyText.Get()) money->text = std::to_string(wallet.MoneyAtCurrentSession()).insert(0, 1, '+');
  if (engine::Button* button = _button.Get()) button->onClick.Subscribe(this, &ResultScreen::LeaveScreen);
  PlaySound(_resultSound);
}

void ResultScreen::PlayStartAnimation() {
  // All three start now; the delays stagger them.
  struct Block {
    engine::RectTransform* rect;
    float delay;
    bool fromNothing;
  };
  const Block blocks[] = {
      {_content.Get(), 0.0f, true},
      {_stats.Get(), StatsDelay, _popBlocksFromNothing},
      {_continue.Get(), ContinueDelay, _popBlocksFromNothing},
  };
  // Content pops from 0 to 0.5 seconds, stats from 0.75 to 1.25 and the button block from 1.5 to
  // 2.
  for (const Block& block : blocks) {
    if (!block.rect) continue;
    engine::Transform& transform = block.rect->transform();
    // Set at once, not when the delay ends, so a waiting block stays invisible.
    if (block.fromNothing) transform.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::ToScale(transform, 1.0f, BlockPopDuration).SetEase(engine::Ease::OutBack).SetDelay(block.delay);
  }
}

void ResultScreen::LeaveScreen() {
  // The flag is never cleared, so one screen enters the loading state at most once.
  if (_leaving || !_stateMachine) return;
  _leaving = true;
  PlaySound(AudioDataType::ButtonClick);
  _stateMachine->Enter<LoadLevelState>();
}

void ResultScreen::PlaySound(AudioDataType type) const {
  korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(type));
}

}  // namespace stonewall
