/*
 * Runs the screen where the player picks a side or goes to the shop. Initialize has to come before
 * any press, because it stores the state machine and audio data the handlers rely on; it also
 * picks the killer button's handler from the saved level. Choosing a side sets _closing, shrinks
 * the content and enters the next state from a delayed callback, while the shop is entered at
 * once. The animations overlap on the same transforms, so their durations and the order in which
 * old tweens are killed matter.
 */
#include "game/ui/start/StartScreen.h"

#include <cmath>

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/CharacterType.h"
#include "game/data/OneTimeActions.h"
#include "game/data/PlayerProgress.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/data/SkinDataProvider.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/flow/states/ShopScreenState.h"
#include "game/ui/info/LevelProgressBar.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(StartScreen)

namespace {

// The object that holds a button and its decorations, which the animations move as one.
engine::Transform* ContainerOf(engine::Button* button) {
  // Null for a missing button as well as for one without a parent, so callers need a single check.
  return button ? button->transform().parent() : nullptr;
}

}  // namespace

void StartScreen::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Content", _content);
  visitor.Field("contentToAnimate", _contentToAnimate);
  visitor.Field("_shopButton", _shopButton);
  visitor.Field("_killerButton", _killerButton);
  visitor.Field("_survivorButton", _survivorButton);
  visitor.Field("_killerButtonImage", _killerButtonImage);
  visitor.Field("_survivorButtonImage", _survivorButtonImage);
  visitor.Field("_lock", _lock);
  visitor.Field("_lockCaption", _lockCaption);
  visitor.Field("_lockCanvasGroup", _lockCanvasGroup);
  visitor.Field("_unlockParticles", _unlockParticles);
  visitor.Field("_killerGloss", _killerGloss);
  visitor.Field("_levelProgressBar", _levelProgressBar);
}

void StartScreen::Initialize(GameStateMachine& stateMachine, SavedDataProvider& savedDataProvider,
                             SkinDataProvider& skinDataProvider, AudioDataProvider& audioDataProvider) {
  _gameStateMachine = &stateMachine;
  _audioDataProvider = &audioDataProvider;
  if (stonewall::LevelProgressBar* bar = _levelProgressBar.Get()) bar->Initialize(savedDataProvider);
  SetupStartButtons(skinDataProvider, savedDataProvider);
  if (engine::Button* shop = _shopButton.Get()) _shopClick = shop->onClick.Listen(this, &StartScreen::ShopButtonPressed);
  PlayButtonsAnimation();
}

void StartScreen::SetupStartButtons(SkinDataProvider& skinDataProvider, SavedDataProvider& savedDataProvider) {
  if (engine::Button* survivor = _survivorButton.Get()) {
    _survivorClick = survivor->onClick.Listen(this, &StartScreen::SurvivorButtonPressed);
  }
  if (engine::Image* image = _survivorButtonImage.Get()) {
    // With no skin data the image keeps the sprite it has from the template.
    if (SkinData* skin = skinDataProvider.GetPlayerSkinData(CharacterType::Survivor)) image->sprite = skin->IconSprite;
  }
  if (engine::Image* image = _killerButtonImage.Get()) {
    if (SkinData* skin = skinDataProvider.GetPlayerSkinData(CharacterType::Killer)) image->sprite = skin->IconSprite;
  }

  // Locked: a press only shakes the card and points at its caption.
  if (savedDataProvider.PlayerProgress()->LevelNumber < KillerUnlockLevel) {
    if (engine::GameObject* lock = _lock.Get()) lock->SetActive(true);
    if (engine::GameObject* gloss = _killerGloss.Get()) gloss->SetActive(false);
    if (engine::Button* killer = _killerButton.Get()) _killerClick = killer->onClick.Listen(this, &StartScreen::LockedKillerPressed);
    // With the threshold at 3, a saved level of 2 ends here and 3 goes on. Leaving early keeps the
    // normal handler off the button and the saved animation flag untouched, so the unlock can
    // still play on a later visit.
    return;
  }
  if (!savedDataProvider.OneTimeActions()->KillerUnlockAnimationShowed) ShowKillerUnlockAnimation(savedDataProvider);
  // Attached straight away, not when the unlock animation ends, so the side can be chosen while
  // that is still playing.
  if (engine::Button* killer = _killerButton.Get()) _killerClick = killer->onClick.Listen(this, &StartScreen::KillerButtonPressed);
}

void StartScreen::ShowKillerUnlockAnimation(SavedDataProvider& savedDataProvider) {
  engine::GameObject* lock = _lock.Get();
  // The side is already open here; the lock is shown just so that it can be seen vanishing.
  // Afterwards it stays active, shrunk to nothing.
  if (lock) lock->SetActive(true);

  engine::Sequence& unlock = engine::Tweens::CreateSequence(&gameObject());
  // Longer than the buttons' entrance, which starts in the same Initialize call and takes 0.5 s.
  // The pulse further down scales the same container, so it must not begin before the entrance is
  // over.
  unlock.AppendInterval(UnlockDelay);
  if (lock) {
    unlock.Append(engine::Tweens::ToScale(lock->transform(), 0.0f, LockVanishDuration).SetEase(engine::Ease::InOutCirc));
  }
  if (engine::CanvasGroup* group = _lockCanvasGroup.Get()) {
    engine::Tween& fade = engine::Tweens::ToFade([group] { return group->alpha; },
                                                 [group](float alpha) { group->alpha = alpha; }, 0.0f,
                                                 LockVanishDuration, *group)
                              .SetEase(engine::Ease::InOutCirc);
    if (lock) {
      // Joined, the fade runs beside the shrink and both end at 0.8 + 0.4 = 1.2 s. Without a lock
      // there is no shrink to pair with, so the fade takes that step itself.
      unlock.Join(fade);
    } else {
      unlock.Append(fade);
    }
  }
  // The callback fires long after this method returns, so it holds its own Ref and looks the
  // object up at that moment.
  engine::Ref<engine::GameObject> particles = _unlockParticles;
  unlock.AppendCallback([particles] {
    if (engine::GameObject* burst = particles.Get()) burst->SetActive(true);
  });
  if (engine::Transform* container = ContainerOf(_killerButton.Get())) {
    // Two yoyo loops go up to 1.25 and back to the starting scale, 2 * 0.25 = 0.5 s in all.
    unlock.Append(engine::Tweens::ToScale(*container, UnlockPulseScale, UnlockPulseDuration)
                      .SetEase(engine::Ease::InOutCirc)
                      .SetLoops(2, engine::LoopType::Yoyo));
  }

  // Saved now, not when the animation ends: leaving the screen early must not
  // bring the animation back next time.
  savedDataProvider.OneTimeActions()->KillerUnlockAnimationShowed = true;
  // Has to follow the flag above, or the save would still hold the old value.
  savedDataProvider.SaveProgress();
}

void StartScreen::PlayButtonsAnimation() {
  for (engine::Button* button : {_killerButton.Get(), _survivorButton.Get()}) {
    engine::Transform* container = ContainerOf(button);
    if (!container) continue;
    // The tween grows from the current scale, so the container must be at zero first for the
    // entrance to show.
    container->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::ToScale(*container, 1.0f, ButtonsAppearDuration).SetEase(engine::Ease::OutBack);
  }
}

void StartScreen::PlayCloseAnimation(std::function<void()> onComplete) {
  // The completion call below does not depend on these parts: with an empty list the state change
  // still comes after CloseDuration.
  for (const engine::Ref<engine::RectTransform>& part : _contentToAnimate) {
    if (engine::RectTransform* rect = part.Get()) {
      // An entry or unlock animation still running would fight the shrink.
      engine::Tweens::KillAllOf(rect->transform());
      engine::Tweens::ToScale(rect->transform(), 0.0f, CloseDuration).SetEase(engine::Ease::InBack);
    }
  }
  // Timed apart from the shrinking, in real time.
  engine::Tweens::DelayedCall(CloseDuration, std::move(onComplete), &gameObject());
}

void StartScreen::PlayClickSound() {
  korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(AudioDataType::ButtonClick));
}

void StartScreen::SurvivorButtonPressed() {
  if (_closing) return;
  // Set before the delay starts, so a second press during the 0.25 s shrink cannot queue another
  // state change.
  _closing = true;
  PlayClickSound();
  // Copied to a local so that the callback captures this pointer and not the screen.
  GameStateMachine* stateMachine = _gameStateMachine;
  PlayCloseAnimation([stateMachine] { stateMachine->Enter<InitializePlayerAsSurvivor>(); });
}

void StartScreen::KillerButtonPressed() {
  if (_closing) return;
  _closing = true;
  PlayClickSound();
  GameStateMachine* stateMachine = _gameStateMachine;
  PlayCloseAnimation([stateMachine] { stateMachine->Enter<InitializePlayerAsKiller>(); });
}

void StartScreen::LockedKillerPressed() {
  // A locked press does not set _closing, so it can be repeated, but it is ignored once a side has
  // been chosen.
  if (_closing) return;
  PlayClickSound();
  engine::Transform* container = ContainerOf(_killerButton.Get());
  auto* card = container ? container->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (card) {
    // Read once, while the card is still at rest. Reading it on each press could pick up a
    // position in mid-shake, and the card would drift away with repeated presses.
    if (!_killerCardRestTaken) {
      _killerCardRestTaken = true;
      _killerCardRest = card->anchoredPosition();
    }
    engine::Tweens::KillAllOf(*card);
    const glm::vec2 rest = _killerCardRest;
    engine::Ref<engine::RectTransform> target(card);
    engine::Tweens::Value(0.0f, 1.0f, LockedShakeDuration, [target, rest](float t) {
      if (engine::RectTransform* rect = target.Get()) {
        // A sine of four full swings that fades out linearly. At t = 1/16 the sine peaks at 1 and
        // the offset is 28 * 15/16 = 26.25 units; at t = 13/16 a peak gives just 5.25. At t = 1
        // the factor is 0, which puts the card back exactly at rest.
        const float swing = std::sin(t * LockedShakeCycles * 2.0f * 3.14159265f) * (1.0f - t);
        rect->SetAnchoredPosition(rest + glm::vec2(LockedShakeAmplitude * swing, 0.0f));
      }
    }, card);
  }
  if (engine::GameObject* caption = _lockCaption.Get()) {
    engine::Tweens::KillAllOf(caption->transform());
    // A killed pop can leave the caption enlarged. Without the reset the next yoyo would return to
    // that size, say 1.2, instead of 1.
    caption->transform().SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::ToScale(caption->transform(), LockedCaptionPopScale, LockedCaptionPopDuration)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
}

float StartScreen::KillerCardShakeOffset() const {
  engine::Transform* container = ContainerOf(_killerButton.Get());
  const auto* card = container ? container->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // Zero until the first shake has recorded a rest position; negative while the card is left of
  // it.
  return card && _killerCardRestTaken ? card->anchoredPosition().x - _killerCardRest.x : 0.0f;
}

void StartScreen::ShopButtonPressed() {
  if (_closing) return;
  PlayClickSound();
  _gameStateMachine->Enter<ShopScreenState>();
}

}  // namespace stonewall
