/*
 * Keeps three independent clocks going in one scene: poses, countdown restarts and effect rounds.
 * Start builds the providers and the effect factory, initializes the badges, and sets off the
 * first countdown, pose and effects. Update then advances the clocks by the frame time. The
 * countdown is the only one driven from outside: its time-out handler arms _countdownRestartIn,
 * and Update counts that down and starts the timer again.
 */
#include "game/ui/ShowroomDirector.h"

#include "framework/access/FrameworkInstance.h"
#include "framework/access/KorvaFW.h"
#include "game/building/ParticleSystemLifetime.h"
#include "game/data/MPDataProvider.h"
#include "game/flow/FXFactory.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/flow/ResourceProvider.h"
#include "game/match/MPMember.h"
#include "game/match/VisualTimer.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ShowroomDirector)

namespace {
const int kSpeed = engine::Animator::StringToHash("Speed");
const int kAttack = engine::Animator::StringToHash("Attack");
const int kWin = engine::Animator::StringToHash("Win");
constexpr const char* kLocomotionState = "Locomotion";
constexpr float kBackToIdleFade = 0.15f;
constexpr int kMoneyShown = 25;

// Plays the systems found on the root and below it, so an effect built from several nested systems
// goes off as a whole.
void PlayAll(engine::GameObject& root) {
  std::vector<engine::ParticleSystem*> systems;
  root.GetComponentsInChildren(systems);
  for (engine::ParticleSystem* system : systems) system->Play();
}
}  // namespace

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
ShowroomDirector::ShowroomDirector() = default;
ShowroomDirector::~ShowroomDirector() = default;

void ShowroomDirector::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_skins", _skins);
  visitor.Field("_badges", _badges);
  visitor.Field("_countdown", _countdown);
  visitor.Field("_countdownGauge", _countdownGauge);
  visitor.Field("_framework", _framework);
  visitor.Field("_poseDuration", _poseDuration);
  visitor.Field("_countdownTime", _countdownTime);
  visitor.Field("_countdownPause", _countdownPause);
  visitor.Field("_effectInterval", _effectInterval);
  visitor.Field("_bloodPrefab", _bloodPrefab);
  visitor.Field("_debrisPrefab", _debrisPrefab);
  visitor.Field("_bloodSpot", _bloodSpot);
  visitor.Field("_debrisSpot", _debrisSpot);
  visitor.Field("_smokeSpot", _smokeSpot);
  visitor.Field("_moneySpot", _moneySpot);
}

void ShowroomDirector::Start() {
  // The boot flow, which normally brings the framework up, does not run here.
  if (!korva::KorvaFW::IsInitialized()) {
    if (korva::FrameworkInstance* framework = _framework.Get()) framework->Initialize();
  }

  // Built first because the data provider and the factory are both constructed from it. It is also
  // declared before them, so it is destroyed after them.
  _resources = std::make_unique<ResourceProvider>();
  _mpData = std::make_unique<MPDataProvider>(*_resources);
  _fxFactory = std::make_unique<FXFactory>(*_resources);

  for (const engine::Ref<MPMember>& ref : _badges) {
    if (MPMember* badge = ref.Get()) {
      badge->Initialize(*_mpData);
      badge->EnableWithLoading(0.0f, false);
    }
  }

  if (VisualTimer* countdown = _countdown.Get()) {
    // Subscribed once: every start with a handler would add another for good.
    ++_countdownStarts;
    // The handler only arms the pause; Update does the restart, so the timer is not started again
    // from inside its own time-out.
    countdown->StartTimer(_countdownTime, [this] { _countdownRestartIn = _countdownPause; });
  }
  ShowPose(Pose::Idle);
  PlayEffects();
}

void ShowroomDirector::Update() {
  const float dt = engine::Time::deltaTime;
  _poseTimer += dt;
  if (_poseDuration > 0.0f && _poseTimer >= _poseDuration) {
    // Subtracting instead of zeroing carries the overshoot over: with 1.2 s per pose, a timer at
    // 1.25 goes on from 0.05, so the rhythm does not drift. A duration of 0 or less holds the
    // first pose.
    _poseTimer -= _poseDuration;
    // Wraps from the last pose to the first: Win is 3, and (3 + 1) % 4 gives 0, Idle. PoseCount
    // has to match the enum.
    ShowPose(static_cast<Pose>((static_cast<int>(_pose) + 1) % PoseCount));
  }
  // A negative value means no restart is pending. Once the pause drops below 0 the countdown
  // starts, and the value stays negative until the next time-out arms it again.
  if (_countdownRestartIn >= 0.0f) {
    _countdownRestartIn -= dt;
    if (_countdownRestartIn < 0.0f) StartCountdown();
  }
  _effectTimer += dt;
  if (_effectInterval > 0.0f && _effectTimer >= _effectInterval) {
    _effectTimer -= _effectInterval;
    PlayEffects();
  }
}

void ShowroomDirector::ShowPose(Pose pose) {
  _pose = pose;
  for (const engine::Ref<engine::Animator>& ref : _skins) {
    engine::Animator* animator = ref.Get();
    if (!animator) continue;
    switch (pose) {
      case Pose::Idle:
        animator->SetFloat(kSpeed, 0.0f);
        // Win has no way out of its own; idle starts the next round from locomotion.
        if (!animator->IsInState(kLocomotionState)) animator->CrossFade(kLocomotionState, kBackToIdleFade);
        break;
      case Pose::Run:
        animator->SetFloat(kSpeed, 1.0f);
        break;
      case Pose::Attack:
        animator->SetFloat(kSpeed, 0.0f);
        animator->SetTrigger(kAttack);
        break;
      case Pose::Win:
        // Speed is not touched here; in the cycle, Attack comes just before and has already set it
        // to 0.
        animator->SetTrigger(kWin);
        break;
    }
  }
}

void ShowroomDirector::StartCountdown() {
  VisualTimer* countdown = _countdown.Get();
  if (!countdown) return;
  if (engine::GameObject* gauge = _countdownGauge.Get()) gauge->transform().SetLocalScale(glm::vec3(1.0f));
  ++_countdownStarts;
  // Passes no handler, since the one subscribed in Start still answers each time-out.
  countdown->StartTimer(_countdownTime);
}

void ShowroomDirector::PlayEffects() {
  ++_effectRounds;
  PlayBurst(_bloodPrefab, _bloodSpot);
  PlayBurst(_debrisPrefab, _debrisSpot);
  if (engine::GameObject* spot = _smokeSpot.Get()) {
    // The factory is used without a check, so this must not run before Start has built it.
    PlayAll(_fxFactory->CreateSmokePS(spot->transform().position()).gameObject());
  }
  if (engine::GameObject* spot = _moneySpot.Get()) {
    PlayAll(_fxFactory->CreateMoneyEarnedFX(spot->transform().position(), kMoneyShown).gameObject());
  }
}

void ShowroomDirector::PlayBurst(const engine::Prefab<engine::ParticleSystem>& prefab,
                                 const engine::Ref<engine::GameObject>& spot) {
  engine::GameObject* at = spot.Get();
  if (!at) return;
  // The quaternion is given as w, x, y, z, so this is no rotation: the copy takes the spot's
  // position but not its orientation.
  engine::ParticleSystem* copy = engine::Instantiate(prefab, at->transform().position(), glm::quat(1, 0, 0, 0));
  if (copy) PlayAll(copy->gameObject());
}

}  // namespace stonewall
