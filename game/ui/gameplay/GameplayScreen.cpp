/*
 * Turns match events into short interface animations. Initialize ties the tutorial hint and the
 * player's side content to the start timer's handlers; the screen never starts a timer itself but
 * hands them out to its callers. When that countdown ends, the content appears, the goal banner
 * pulses, and a killer also gets the survivor counter. Tween handles for the matchmaking panel,
 * the compliment and the counter keep a new animation from running against an older one on the
 * same object.
 */
#include "game/ui/gameplay/GameplayScreen.h"

#include <string>

#include "game/flow/LevelInfoProvider.h"
#include "game/match/LabelClearance.h"
#include "game/match/LevelBootstrap.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "game/match/VisualTimer.h"
#include "game/ui/gameplay/TutorialInfinite.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stonewall {
ENGINE_REGISTER_COMPONENT(GameplayScreen)

void GameplayScreen::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_startTimer", _startTimer);
  visitor.Field("_surviveTimer", _surviveTimer);
  visitor.Field("_tutorial", _tutorial);
  visitor.Field("_matchMaking", _matchMaking);
  visitor.Field("_compliments", _compliments);
  visitor.Field("_survivorContent", _survivorContent);
  visitor.Field("_killerContent", _killerContent);
  visitor.Field("_kill", _kill);
  visitor.Field("_survive", _survive);
  visitor.Field("_survivorsCountText", _survivorsCountText);
  visitor.Field("_complimentEase", _complimentEase);
}

void GameplayScreen::Initialize(CharacterType playerType, LevelInfoProvider& levelInfoProvider) {
  // Kept as a plain pointer and read again when the killer's countdown ends, so the provider must
  // live at least until then.
  _levelInfoProvider = &levelInfoProvider;
  TutorialInfinite* tutorial = _tutorial.Get();
  if (tutorial) tutorial->Initialize();
  VisualTimer* startTimer = _startTimer.Get();
  if (!startTimer) return;
  // A survivor may move as soon as the start countdown runs, a killer only once it ends.
  if (playerType == CharacterType::Killer) {
    if (tutorial) startTimer->OnTimeOut.Subscribe(tutorial, &TutorialInfinite::ShowTutorial);
    startTimer->OnTimeOut.Subscribe(this, &GameplayScreen::ShowKillerContent);
  } else if (playerType == CharacterType::Survivor) {
    // OnStart is raised inside StartTimer, so this has to be wired before the countdown is started
    // or the hint is missed.
    if (tutorial) startTimer->OnStart.Subscribe(tutorial, &TutorialInfinite::ShowTutorial);
    startTimer->OnTimeOut.Subscribe(this, &GameplayScreen::ShowSurvivorContent);
  }
}

void GameplayScreen::ShowMatchMakingScreen() {
  engine::GameObject* panel = _matchMaking.Get();
  if (!panel) return;
  panel->SetActive(true);
  panel->transform().SetLocalScale(glm::vec3(0.0f));
  // Stops a hide still under way, whose completion would otherwise switch the panel off again.
  _matchMakingTween.Kill();
  _matchMakingTween = engine::Tweens::ToScale(panel->transform(), 1.0f, MatchMakingScaleDuration);
}

void GameplayScreen::HideMatchMakingScreen() {
  engine::GameObject* panel = _matchMaking.Get();
  if (!panel) return;
  _matchMakingTween.Kill();
  // Shrinks from whatever scale the panel has now, so hiding during the opening does not jump. The
  // panel is switched off only once it has shrunk.
  _matchMakingTween = engine::Tweens::ToScale(panel->transform(), 0.0f, MatchMakingScaleDuration)
                          .OnComplete([target = engine::Ref<engine::GameObject>(panel)] {
                            if (engine::GameObject* shrunk = target.Get()) shrunk->SetActive(false);
                          });
}

void GameplayScreen::ShowCompliment() {
  // The handle doubles as the guard against overlap: it is set once the sequence is built and
  // reset when it completes.
  if (seq.IsActive()) return;
  engine::GameObject* compliment = GetRandomCompliment();
  if (!compliment) return;
  compliment->SetActive(true);
  PlaceClearOfPlayer(*compliment);
  engine::Transform& transform = compliment->transform();
  // Has to follow the placement, which may leave the scale at the swell's size after measuring.
  // From 0 the compliment grows into view.
  transform.SetLocalScale(glm::vec3(0.0f));
  engine::Sequence& sequence = engine::Tweens::CreateSequence(compliment);
  sequence.Append(engine::Tweens::ToScale(transform, ComplimentSwellScale, ComplimentSwellDuration).SetEase(_complimentEase))
      .Append(engine::Tweens::ToScale(transform, ComplimentSettleScale, ComplimentSettleDuration).SetEase(_complimentEase))
      .Append(engine::Tweens::ToScale(transform, 0.0f, ComplimentShrinkDuration).SetEase(engine::Ease::InBack))
      .OnComplete([this, shown = engine::Ref<engine::GameObject>(compliment)] {
        if (engine::GameObject* done = shown.Get()) done->SetActive(false);
        seq.Reset();
      });
  seq = sequence;
}

void GameplayScreen::PlaceClearOfPlayer(engine::GameObject& compliment) {
  auto* rect = compliment.GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Clears the shift of an earlier showing, so the overlap is tested at the home position and the
  // shifts below count from there.
  rect->SetAnchoredPosition(glm::vec2(0.0f));
  LabelClearance* player = _playerLabels.Get();
  if (!player) {
    player = engine::Engine::Current().FindObjectOfType<LabelClearance>();
    // Remembered for later compliments; if nothing was found, the next call searches again.
    _playerLabels.Reset(player);
  }
  const engine::Canvas* canvas = rect->canvas();
  if (!player || !canvas) return;
  const engine::Rect guarded = player->GuardedRect();
  // Measured at the swell's size, the largest the compliment gets.
  compliment.transform().SetLocalScale(glm::vec3(ComplimentSwellScale));
  const engine::Rect home = rect->screenRect();
  // Empty rectangles cannot be compared, and a zero width would spoil the pixel scale derived
  // below. Without an overlap the compliment stays at home.
  if (guarded.width <= 0.0f || home.width <= 0.0f || rect->sizeDelta().x <= 0.0f ||
      !home.Overlaps(guarded)) {
    return;
  }
  // Mirrored through the screen's centre: up and down first, then across.
  const glm::vec2 mirror = (canvas->pixelRect().center() - home.center()) * 2.0f;
  const glm::vec2 shifts[] = {{0.0f, mirror.y}, {mirror.x, 0.0f}, mirror};
  // Converts screen pixels to layout units: a 200-unit rectangle swollen by 1.3 and measuring 520
  // pixels gives 2 pixels per unit, so a shift of -880 pixels becomes -440 units.
  const float pixelsPerUnit = home.width / (rect->sizeDelta().x * ComplimentSwellScale);
  // The first shift that clears the guarded area wins. If none does, the compliment stays at home.
  for (const glm::vec2& shift : shifts) {
    const engine::Rect moved{home.x + shift.x, home.y + shift.y, home.width, home.height};
    if (!moved.Overlaps(guarded)) {
      rect->SetAnchoredPosition(shift / pixelsPerUnit);
      return;
    }
  }
}

engine::GameObject* GameplayScreen::GetRandomCompliment() const {
  // An empty list has no index to draw. An entry whose object is gone also yields null, and
  // ShowCompliment then shows nothing.
  if (_compliments.empty()) return nullptr;
  return _compliments[engine::Random::Range(0, static_cast<int>(_compliments.size()))].Get();
}

void GameplayScreen::ShowKillerContent() {
  if (engine::GameObject* content = _killerContent.Get()) content->SetActive(true);
  if (engine::GameObject* banner = _kill.Get()) PulseGoalBanner(*banner);
  SetupTargetCounter();
}

void GameplayScreen::ShowSurvivorContent() {
  if (engine::GameObject* content = _survivorContent.Get()) content->SetActive(true);
  if (engine::GameObject* banner = _survive.Get()) PulseGoalBanner(*banner);
}

void GameplayScreen::PulseGoalBanner(engine::GameObject& banner) {
  engine::Transform& transform = banner.transform();
  // Five legs of 0.4 s go up, down, up, down, up, so the shrink starts from 1.1 and the banner is
  // switched off after 2.4 s.
  engine::Tweens::CreateSequence(&banner)
      .Append(engine::Tweens::ToScale(transform, BannerPulseScale, BannerPulseDuration)
                  .SetLoops(BannerPulseLoops, engine::LoopType::Yoyo))
      .Append(engine::Tweens::ToScale(transform, 0.0f, BannerShrinkDuration))
      .AppendCallback([target = engine::Ref<engine::GameObject>(&banner)] {
        if (engine::GameObject* gone = target.Get()) gone->SetActive(false);
      });
}

void GameplayScreen::SetupTargetCounter() {
  // Looked up when the countdown ends, not in Initialize, so it uses the level that is current by
  // then.
  LevelBootstrap* bootstrap = _levelInfoProvider ? _levelInfoProvider->CurrentLevelBootstrap() : nullptr;
  SurvivorDamageReceiverProvider* survivors = bootstrap ? bootstrap->SDRProvider() : nullptr;
  if (!survivors) return;
  survivors->OnSDRCountChanged.Subscribe(this, &GameplayScreen::OnSurvivorsCountChanged);
  // The subscription reports only later changes, so the present count is written once by hand.
  OnSurvivorsCountChanged(survivors->SDRCount());
}

void GameplayScreen::OnSurvivorsCountChanged(std::int32_t count) {
  engine::Text* label = _survivorsCountText.Get();
  if (!label) return;
  label->text = std::to_string(count);
  // A swell still running is finished first, so the label comes back to its own scale.
  _counterTween.Kill(true);
  // Two legs of 0.2 s, up to 1.25 and back. Starting from a half-swollen 1.1 would make 1.1 the
  // scale it returns to, which is why the older swell is completed first.
  _counterTween = engine::Tweens::ToScale(label->transform(), CounterSwellScale, CounterSwellDuration)
                      .SetLoops(CounterSwellLoops, engine::LoopType::Yoyo);
}

}  // namespace stonewall
