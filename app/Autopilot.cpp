#include "app/Autopilot.h"

#include <vector>

#include "app/AutopilotButtons.h"
#include "game/characters/IPlayer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/data/SavedDataProvider.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/match/Level.h"
#include "game/match/LevelBootstrap.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "game/ui/start/StartScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/IStickTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace stonewall::app {
namespace {
// The buttons a person presses, by where they sit in their screens.
constexpr const char* kSurvivorButton = "Sides/Survivor/Button";
constexpr const char* kKillerButton = "Sides/Killer/Button";
constexpr const char* kShopCloseButton = "CloseButton";
constexpr const char* kResultButton = "Continue/Button";
// A person's pace: a look at the screen before a tap, a short press, a pause
// after letting go of the stick.
constexpr float kTapWaitMin = 0.3f;
constexpr float kTapWaitMax = 0.6f;
constexpr float kTapHoldMin = 0.06f;
constexpr float kTapHoldMax = 0.12f;
constexpr float kSettleTime = 0.1f;
constexpr float kLiftPauseMin = 0.15f;
constexpr float kLiftPauseMax = 0.35f;

engine::GameObject* StickObject(engine::IStickTarget& stick) {
  auto* component = dynamic_cast<engine::Component*>(&stick);
  return component ? &component->gameObject() : nullptr;
}

engine::IStickTarget* FindStick() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().FindObjectOfType<engine::IStickTarget>() : nullptr;
}

void PointerToUi(engine::PointerPhase phase, int pointerId, glm::vec2 position) {
  engine::EventSystem::Current().Pointer(phase, pointerId, position);
}
}  // namespace

Autopilot::Autopilot(AutoplayMode mode, AutoplaySkill skill, int seed) : mode_(mode), skill_(skill), random_(seed),
      thumb_(&PointerToUi, AutopilotFinger::kThumb),
      finger_(&PointerToUi, AutopilotFinger::kIndex) {
  stateEntered_ = GameStateMachine::OnStateEntered.Listen(this, &Autopilot::StateEntered);
  hook_ = engine::Engine::Current().AddPhaseHook(engine::FramePhase::Input, [this] { Frame(); });
}

Autopilot::~Autopilot() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().RemovePhaseHook(hook_);
}

CharacterType Autopilot::ChooseSide(AutoplayMode mode, CharacterType lastPlayed, bool killerUnlocked) {
  CharacterType wanted = CharacterType::Survivor;
  if (mode == AutoplayMode::Killer) wanted = CharacterType::Killer;
  if (mode == AutoplayMode::Alternate && lastPlayed == CharacterType::Survivor) wanted = CharacterType::Killer;
  return wanted == CharacterType::Killer && !killerUnlocked ? CharacterType::Survivor : wanted;
}

bool Autopilot::KillerUnlocked() const {
  const auto* saved = Services::Container().Single<SavedDataProvider>();
  return saved && saved->PlayerProgress() && saved->PlayerProgress()->LevelNumber >= StartScreen::KillerUnlockLevel;
}

// Only notes the state: it may arrive in the middle of one of the finger's own
// pointer events (a tap's release presses a button), where the finger must not
// send another.
void Autopilot::StateEntered(const std::string& state) { state_ = state; }

void Autopilot::Frame() {
  const float deltaTime = engine::Time::unscaledDeltaTime;
  if (state_ != handledState_) {
    handledState_ = state_;
    finger_.CancelTap();
    finger_.Lift();
    const bool result = state_ == "WinState" || state_ == "GameOverState";
    glm::vec2 centre, reach;
    if (!result) {
      thumb_.Lift();
    } else if (engine::IStickTarget* stick = FindStick(); stick && stick->StickScreenArea(centre, reach)) {
      thumb_.DragTo(centre);  // the player stands still while the thumb rests
    }
    buttonPoint_ = glm::vec2(-1.0f);
    buttonStill_ = 0.0f;
    liftedPause_ = 0.0f;
    if (state_ == "LoadLevelState") side_ = CharacterType::None;
    if (state_ == "GameLoopState") {
      survivor_ = std::make_unique<AutopilotSurvivor>(random_);
      killer_ = std::make_unique<AutopilotKiller>(random_);
      if (skill_ == AutoplaySkill::Novice) {
        // A new player's reactions come a quarter to four tenths of a second late.
        sight_ = std::make_unique<AutopilotSight>(random_.Range(0.25f, 0.4f));
        noviceSurvivor_ = std::make_unique<AutopilotNoviceSurvivor>(random_);
        noviceKiller_ = std::make_unique<AutopilotNoviceKiller>(random_);
      }
      controlsFree_ = false;
    }
  }
  thumb_.Advance(deltaTime);
  finger_.Advance(deltaTime);
  if (state_ == "StartScreenState") {
    if (side_ == CharacterType::None) side_ = ChooseSide(mode_, lastPlayed_, KillerUnlocked());
    PressButton(side_ == CharacterType::Killer ? kKillerButton : kSurvivorButton, deltaTime);
  } else if (state_ == "ShopScreenState") {
    PressButton(kShopCloseButton, deltaTime);
  } else if (state_ == "WinState" || state_ == "GameOverState") {
    PressButton(kResultButton, deltaTime);
  } else if (state_ == "GameLoopState") {
    PlayMatch(deltaTime);
  }
}

void Autopilot::PressButton(const std::string& name, float deltaTime) {
  glm::vec2 point;
  const bool found = FindButtonToTap(name, point);
  if (finger_.tapping()) {
    // Looked away: the button moved or went before the finger came down.
    if (finger_.tapWaiting() && (!found || glm::distance(point, buttonPoint_) > 1.0f)) finger_.CancelTap();
    return;
  }
  if (!found) {
    buttonStill_ = 0.0f;
    return;
  }
  if (name != buttonName_ || glm::distance(point, buttonPoint_) > 1.0f) {
    buttonName_ = name;
    buttonPoint_ = point;
    buttonStill_ = 0.0f;
    return;
  }
  buttonStill_ += deltaTime;
  if (buttonStill_ < kSettleTime) return;
  buttonStill_ = 0.0f;
  finger_.TapAfter(random_.Range(kTapWaitMin, kTapWaitMax), random_.Range(kTapHoldMin, kTapHoldMax), point);
}

void Autopilot::PlayMatch(float deltaTime) {
  const auto* levels = Services::Container().Single<LevelInfoProvider>();
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  LevelBootstrap* bootstrap = levels ? levels->CurrentLevelBootstrap() : nullptr;
  IPlayer* player = level ? level->Player() : nullptr;
  // Nothing to steer before the match starts, and once it is over the thumb stays put.
  if (!player || !level->LevelStarted()) return;
  engine::Transform& self = player->GetTransform();
  // Hands off until the player's side is set free; after that its controls may
  // pause (a building rising, a swing) without the finger letting go.
  if (!controlsFree_) {
    const auto* move = self.gameObject().GetComponentInChildren<MoveAlongInput>();
    controlsFree_ = move && move->isActiveAndEnabled();
    if (!controlsFree_) return;
  }
  lastPlayed_ = level->PlayerType();
  const bool survivor = level->PlayerType() == CharacterType::Survivor;
  std::vector<glm::vec3> others;  // the opposing side, where they truly are
  if (survivor) {
    for (const KillerBot* bot : level->KillerBots()) others.push_back(bot->Transform().position());
  } else if (SurvivorDamageReceiverProvider* registry = bootstrap ? bootstrap->SDRProvider() : nullptr) {
    for (const SurvivorDamageReceiver* other : registry->SurvivorDamageReceivers()) {
      if (other && !other->IsDead()) others.push_back(other->Transform().position());
    }
  }
  const auto* attack = survivor ? nullptr : self.gameObject().GetComponentInChildren<PlayerAttack>();
  StickIntent intent;
  if (skill_ == AutoplaySkill::Novice) {
    if (const engine::Camera* camera = engine::Camera::main()) {
      sight_->Look(deltaTime, self.position(), others, AutopilotSight::PictureOf(*camera));
    } else {
      sight_->Look(deltaTime, self.position(), {}, [](const glm::vec3&) { return false; });
    }
    intent = survivor ? noviceSurvivor_->Update(deltaTime, self, sight_->Recalled())
                      : noviceKiller_->Update(deltaTime, self, attack, sight_->Recalled());
  } else {
    intent = survivor ? survivor_->Update(deltaTime, self, others) : killer_->Update(deltaTime, self, attack, others);
  }
  Steer(intent, deltaTime);
}

void Autopilot::Steer(const StickIntent& intent, float deltaTime) {
  if (liftedPause_ > 0.0f) {
    liftedPause_ -= deltaTime;
    return;
  }
  if (intent.lift && thumb_.down()) {
    thumb_.Lift();
    liftedPause_ = random_.Range(kLiftPauseMin, kLiftPauseMax);
    return;
  }
  if (!intent.hold && !intent.lift) return;
  glm::vec2 press, centre, reach;
  if (!StickPress(press, centre, reach)) return;
  // A lift wanted with the finger up needs a press first; it lifts next frame.
  if (!thumb_.down()) thumb_.Press(press);
  if (intent.hold) thumb_.DragTo(steering::StickPoint(centre, reach, intent.direction));
}

bool Autopilot::StickPress(glm::vec2& press, glm::vec2& centre, glm::vec2& reach) const {
  engine::IStickTarget* stick = FindStick();
  if (!stick || !stick->StickScreenArea(centre, reach)) return false;
  engine::GameObject* object = StickObject(*stick);
  if (!object) return false;
  if (thumb_.down()) {
    press = thumb_.position();
    return true;
  }
  // The stick reads the drag from its centre wherever the press lands, so any
  // uncovered point of its area will do; the centre first, where it is drawn.
  if (TopmostAt(centre, *object)) {
    press = centre;
    return true;
  }
  const float w = static_cast<float>(engine::Screen::width);
  const float h = static_cast<float>(engine::Screen::height);
  for (int row = 1; row <= 7; ++row) {
    for (int column = 1; column <= 5; ++column) {
      const glm::vec2 point(w * static_cast<float>(column) / 6.0f, h * static_cast<float>(row) / 8.0f);
      if (TopmostAt(point, *object)) {
        press = point;
        return true;
      }
    }
  }
  return false;
}

}  // namespace stonewall::app
