#pragma once
#include <cstdint>
#include <vector>

#include "game/data/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Text;
}

namespace stonewall {

class LabelClearance;
class LevelInfoProvider;
class TutorialInfinite;
class VisualTimer;

// The overlay of a running match: the two countdowns, the matchmaking panel, the
// side's goal banner and content, the survivors left (for a killer player), the
// tutorial hint and a compliment for the player's kills.
class GameplayScreen : public engine::Behaviour {
 public:
  static constexpr float MatchMakingScaleDuration = 0.25f;
  // A compliment swells, settles, then shrinks away: 1.2 s in all.
  static constexpr float ComplimentSwellScale = 1.3f;
  static constexpr float ComplimentSwellDuration = 0.25f;
  static constexpr float ComplimentSettleScale = 0.8f;
  static constexpr float ComplimentSettleDuration = 0.5f;
  static constexpr float ComplimentShrinkDuration = 0.45f;
  // A goal banner pulses 5 times (ending enlarged after 2 s), then shrinks away:
  // brief and slim, so the top of the screen, where threats come from, stays clear.
  static constexpr float BannerPulseScale = 1.1f;
  static constexpr float BannerPulseDuration = 0.4f;
  static constexpr int BannerPulseLoops = 5;
  static constexpr float BannerShrinkDuration = 0.4f;
  // The survivors counter swells and comes back on every change.
  static constexpr float CounterSwellScale = 1.25f;
  static constexpr float CounterSwellDuration = 0.2f;
  static constexpr int CounterSwellLoops = 2;

  void Visit(engine::FieldVisitor& visitor) override;

  // Wires the hint and the side's content to the start countdown; call before the
  // match adds its own handler to it.
  void Initialize(CharacterType playerType, LevelInfoProvider& levelInfoProvider);

  VisualTimer* StartTimer() const { return _startTimer.Get(); }
  VisualTimer* SurviveTimer() const { return _surviveTimer.Get(); }

  void ShowMatchMakingScreen();
  void HideMatchMakingScreen();
  // Greets a kill by the player; a kill while a compliment is playing gets none.
  void ShowCompliment();

  TutorialInfinite* Tutorial() const { return _tutorial.Get(); }
  engine::GameObject* MatchMaking() const { return _matchMaking.Get(); }
  const std::vector<engine::Ref<engine::GameObject>>& Compliments() const { return _compliments; }
  engine::GameObject* SurvivorContent() const { return _survivorContent.Get(); }
  engine::GameObject* KillerContent() const { return _killerContent.Get(); }
  engine::GameObject* KillBanner() const { return _kill.Get(); }
  engine::GameObject* SurviveBanner() const { return _survive.Get(); }
  engine::Text* SurvivorsCountText() const { return _survivorsCountText.Get(); }
  bool ComplimentPlaying() const { return seq.IsActive(); }

 private:
  engine::GameObject* GetRandomCompliment() const;
  // Where the compliment would cover the player's character or its label, it moves
  // to the far side of the screen's centre.
  void PlaceClearOfPlayer(engine::GameObject& compliment);
  void SetupTargetCounter();
  void ShowKillerContent();
  void ShowSurvivorContent();
  void OnSurvivorsCountChanged(std::int32_t count);
  void PulseGoalBanner(engine::GameObject& banner);

  engine::Ref<VisualTimer> _startTimer;
  engine::Ref<VisualTimer> _surviveTimer;
  engine::Ref<TutorialInfinite> _tutorial;
  engine::Ref<engine::GameObject> _matchMaking;
  std::vector<engine::Ref<engine::GameObject>> _compliments;
  engine::Ref<engine::GameObject> _survivorContent;
  engine::Ref<engine::GameObject> _killerContent;
  engine::Ref<engine::GameObject> _kill;
  engine::Ref<engine::GameObject> _survive;
  engine::Ref<engine::Text> _survivorsCountText;
  engine::Ease _complimentEase = engine::Ease::OutBack;
  LevelInfoProvider* _levelInfoProvider = nullptr;
  engine::Ref<LabelClearance> _playerLabels;  // found at the first compliment
  // The compliment being played; inactive when none is.
  engine::TweenHandle seq;
  engine::TweenHandle _matchMakingTween;
  engine::TweenHandle _counterTween;
};

}  // namespace stonewall
