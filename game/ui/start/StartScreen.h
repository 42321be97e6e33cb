#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace stonewall {

class AudioDataProvider;
class GameStateMachine;
class LevelProgressBar;
class SavedDataProvider;
class SkinDataProvider;

// The screen before a match: one big button per side with the worn skin's icon,
// the shop button and the level progress bar. The killer side opens at level 3,
// with an unlock animation the first time.
class StartScreen : public engine::Behaviour {
 public:
  // The saved level number from which the killer side can be chosen.
  static constexpr int KillerUnlockLevel = 3;
  static constexpr float UnlockDelay = 0.8f;
  static constexpr float LockVanishDuration = 0.4f;
  static constexpr float UnlockPulseScale = 1.25f;
  static constexpr float UnlockPulseDuration = 0.25f;
  static constexpr float ButtonsAppearDuration = 0.5f;
  static constexpr float CloseDuration = 0.25f;
  // A press on the locked killer card shakes it side to side and pops its
  // "opens at level" caption.
  static constexpr float LockedShakeDuration = 0.45f;
  static constexpr float LockedShakeAmplitude = 28.0f;  // canvas units
  static constexpr float LockedShakeCycles = 4.0f;
  static constexpr float LockedCaptionPopScale = 1.3f;
  static constexpr float LockedCaptionPopDuration = 0.12f;

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize(GameStateMachine& stateMachine, SavedDataProvider& savedDataProvider,
                  SkinDataProvider& skinDataProvider, AudioDataProvider& audioDataProvider);

  engine::Button* ShopButton() const { return _shopButton.Get(); }
  engine::Button* KillerButton() const { return _killerButton.Get(); }
  engine::Button* SurvivorButton() const { return _survivorButton.Get(); }
  engine::Image* KillerButtonImage() const { return _killerButtonImage.Get(); }
  engine::Image* SurvivorButtonImage() const { return _survivorButtonImage.Get(); }
  engine::GameObject* LockCaption() const { return _lockCaption.Get(); }
  // The killer card's side-to-side offset while it shakes (0 at rest).
  float KillerCardShakeOffset() const;
  engine::GameObject* Lock() const { return _lock.Get(); }
  engine::CanvasGroup* LockCanvasGroup() const { return _lockCanvasGroup.Get(); }
  engine::GameObject* UnlockParticles() const { return _unlockParticles.Get(); }
  engine::GameObject* KillerGloss() const { return _killerGloss.Get(); }
  stonewall::LevelProgressBar* LevelProgressBar() const { return _levelProgressBar.Get(); }
  const std::vector<engine::Ref<engine::RectTransform>>& ContentToAnimate() const { return _contentToAnimate; }

 private:
  void SetupStartButtons(SkinDataProvider& skinDataProvider, SavedDataProvider& savedDataProvider);
  void ShowKillerUnlockAnimation(SavedDataProvider& savedDataProvider);
  void PlayButtonsAnimation();
  void PlayCloseAnimation(std::function<void()> onComplete);
  void PlayClickSound();

  void SurvivorButtonPressed();
  void KillerButtonPressed();
  void ShopButtonPressed();
  void LockedKillerPressed();

  engine::Ref<engine::RectTransform> _content;
  std::vector<engine::Ref<engine::RectTransform>> _contentToAnimate;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _killerButton;
  engine::Ref<engine::Button> _survivorButton;
  engine::Ref<engine::Image> _killerButtonImage;
  engine::Ref<engine::Image> _survivorButtonImage;
  engine::Ref<engine::GameObject> _lock;
  engine::Ref<engine::CanvasGroup> _lockCanvasGroup;
  engine::Ref<engine::GameObject> _unlockParticles;
  engine::Ref<engine::GameObject> _killerGloss;
  engine::Ref<engine::GameObject> _lockCaption;
  // Where the killer card rests, taken at its first shake.
  glm::vec2 _killerCardRest{0.0f};
  bool _killerCardRestTaken = false;
  engine::Ref<stonewall::LevelProgressBar> _levelProgressBar;
  GameStateMachine* _gameStateMachine = nullptr;
  AudioDataProvider* _audioDataProvider = nullptr;
  // A side has been chosen: the screen is closing, so later presses are ignored
  // rather than asking for a second state change.
  bool _closing = false;
  // The three buttons' click handlers, removed when the screen goes.
  engine::Subscription _shopClick;
  engine::Subscription _survivorClick;
  engine::Subscription _killerClick;
};

}  // namespace stonewall
