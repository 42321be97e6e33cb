#pragma once
#include <memory>
#include <vector>

#include "platform/content/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace korva {
class FrameworkInstance;
}

namespace stonewall {

class FXFactory;
class MPDataProvider;
class MPMember;
class ResourceProvider;
class VisualTimer;

// Runs the showroom scene on its own, without the boot flow: every skin cycles
// through idle, run, attack and win, the badges show a nickname and flag, the
// countdown starts over whenever it runs out and the effects go off again and
// again.
class ShowroomDirector : public engine::Behaviour {
 public:
  // The poses in the order they are shown.
  enum class Pose { Idle, Run, Attack, Win };
  static constexpr int PoseCount = 4;

  ShowroomDirector();
  ~ShowroomDirector() override;

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

  Pose CurrentPose() const { return _pose; }
  // Times the countdown has been started (the first start included).
  int CountdownStarts() const { return _countdownStarts; }
  // Rounds of effects played so far.
  int EffectRounds() const { return _effectRounds; }

 private:
  void ShowPose(Pose pose);
  void StartCountdown();
  void PlayEffects();
  void PlayBurst(const engine::Prefab<engine::ParticleSystem>& prefab, const engine::Ref<engine::GameObject>& spot);

  std::vector<engine::Ref<engine::Animator>> _skins;
  std::vector<engine::Ref<MPMember>> _badges;
  engine::Ref<VisualTimer> _countdown;
  // The countdown's gauge: the timer shrinks it away at its end and does not grow
  // it back when started again, so the restart does.
  engine::Ref<engine::GameObject> _countdownGauge;
  engine::Ref<korva::FrameworkInstance> _framework;
  float _poseDuration = 1.2f;
  float _countdownTime = 3.0f;
  float _countdownPause = 0.5f;  // seconds between an end and the next start; longer than the shrink
  float _effectInterval = 2.0f;
  // Blood and debris destroy themselves; smoke and money go back to the factory's pools.
  engine::Prefab<engine::ParticleSystem> _bloodPrefab;
  engine::Prefab<engine::ParticleSystem> _debrisPrefab;
  engine::Ref<engine::GameObject> _bloodSpot;
  engine::Ref<engine::GameObject> _debrisSpot;
  engine::Ref<engine::GameObject> _smokeSpot;
  engine::Ref<engine::GameObject> _moneySpot;

  std::unique_ptr<ResourceProvider> _resources;
  std::unique_ptr<MPDataProvider> _mpData;
  std::unique_ptr<FXFactory> _fxFactory;
  Pose _pose = Pose::Idle;
  float _poseTimer = 0.0f;
  float _effectTimer = 0.0f;
  float _countdownRestartIn = -1.0f;  // below 0 while the countdown runs
  int _countdownStarts = 0;
  int _effectRounds = 0;
};

}  // namespace stonewall
