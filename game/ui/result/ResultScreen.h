#pragma once
#include "game/data/AudioDataType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace stonewall {

class AudioDataProvider;
class GameStateMachine;
class Wallet;

// What the win and game-over screens share: the money earned in the match, the
// result sound, the panel, stats and button blocks popping in one after another,
// and the one button that loads the next level.
class ResultScreen : public engine::Behaviour {
 public:
  static constexpr float BlockPopDuration = 0.5f;
  static constexpr float StatsDelay = 0.75f;
  static constexpr float ContinueDelay = 1.5f;

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize(GameStateMachine& stateMachine, Wallet& wallet, AudioDataProvider& audioDataProvider);
  void PlayStartAnimation();

  engine::RectTransform* Content() const { return _content.Get(); }
  engine::RectTransform* Stats() const { return _stats.Get(); }
  engine::RectTransform* Continue() const { return _continue.Get(); }
  engine::Text* MoneyText() const { return _moneyText.Get(); }
  engine::Button* LeaveButton() const { return _button.Get(); }

 protected:
  // `buttonField` names the button in content; `popBlocksFromNothing` makes the
  // stats and button blocks start from scale 0 instead of their template scale.
  ResultScreen(const char* buttonField, AudioDataType resultSound, bool popBlocksFromNothing)
      : _buttonField(buttonField), _resultSound(resultSound), _popBlocksFromNothing(popBlocksFromNothing) {}

  // Plays the click and loads the next level; presses while it loads are ignored.
  void LeaveScreen();

 private:
  void PlaySound(AudioDataType type) const;

  const char* _buttonField;
  AudioDataType _resultSound;
  bool _popBlocksFromNothing;

  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::RectTransform> _stats;
  engine::Ref<engine::RectTransform> _continue;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _moneyText;
  GameStateMachine* _stateMachine = nullptr;
  AudioDataProvider* _audioDataProvider = nullptr;
  bool _leaving = false;
};

}  // namespace stonewall
