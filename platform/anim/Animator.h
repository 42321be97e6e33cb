#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/core/Component.h"

namespace engine {

// Plays an AnimationStateMachine on the transforms below its object: parameters (by
// name or by id from StringToHash) drive the transitions between states, the
// playing clips pose the children found by path, and clip events go to every
// IAnimationEventReceiver on this object. The AnimationSystem advances it once a
// frame after Update; a disabled animator (or one on an inactive object) neither
// moves nor fires events, and keeps its pose and state until enabled again.
class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimationStateMachine> controller;
  float speed = 1.0f;  // playback speed of everything this animator plays; 0 freezes it, below 0 counts as 0

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // A parameter or state name's id (32-bit FNV-1a, stable across runs).
  static int StringToHash(std::string_view name);

  // Parameters. A name or id the controller lacks, or of another type, is ignored
  // (getters then answer 0 / false) and logged, once per id. Without a controller
  // they do nothing.
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;  // bools and triggers
  bool GetBool(int id) const;
  // A trigger stays set until a transition that tests it is taken, or until reset.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at a normalized time (events at that very time fire as it plays).
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Fades from what plays now into a state over `duration` seconds.
  void CrossFade(std::string_view stateName, float duration);

  // The state playing (the one being left during a cross-fade); "" without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  // Loops played so far plus the fraction of this one; past 1 a clip that plays once holds its end.
  float normalizedTime() const;
  bool isInTransition() const { return next_.state >= 0; }
  const std::string& nextStateName() const;  // "" when not in a transition

  // Finds the animated children again and takes their current values as the rest pose
  // (after the hierarchy below the animator changed).
  void Rebind() { pose_.Clear(); }

 private:
  friend class AnimationSystem;

  struct Playing {
    int state = -1;
    double time = 0.0;   // normalized, counting loops
    bool fresh = false;  // just entered: an event at `time` itself still fires
  };
  struct Mix {
    int clip[2];
    float weight[2];
    int count;
  };

  // Moves playback on by `deltaTime` seconds of game time (scaled by `speed`), firing
  // the events passed and taking transitions, then poses the targets (or, unless
  // `pose`, keeps what they would show for the next event to write).
  void Advance(float deltaTime, bool pose = true);
  // Follows the controller (a new or recompiled one starts over); false without one.
  bool Sync();
  const AnimatorGraph* LiveGraph() const;
  // The parameter's index in `graph`, when it exists and has one of the types allowed;
  // -1 (logged) otherwise. `name` may be empty when only the id is known.
  int ParameterIndex(const AnimatorGraph& graph, int id, std::string_view name, AnimatorParameterType a,
                     AnimatorParameterType b) const;
  void SetValue(int id, std::string_view name, float value, AnimatorParameterType a, AnimatorParameterType b);
  float Value(int id, std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;

  Mix MixOf(const AnimatorGraph::State& state) const;
  double Rate(const Playing& playing) const;
  bool ConditionsHold(const AnimatorGraph::Transition& transition) const;
  void Take(const AnimatorGraph::Transition& transition);
  void Enter(int state, double time, float fade);
  bool TakeConditionTransition();
  // The first exit-time transition due no later than normalized time `until`; null if none.
  const AnimatorGraph::Transition* DueExit(double until, double& at) const;
  // Plays `playing` on to `target`, firing the events passed; false when an event
  // changed the state played, or disabled the animator.
  bool StepTo(Playing& playing, double target);
  bool Fire(const AnimatorGraph::Event& event);
  void Pose();
  // Writes the pose kept by an Advance that did not pose, if it is still unwritten.
  void PoseKept();
  void AddToPose(const Playing& playing, float weight);

  std::shared_ptr<AnimationStateMachine> synced_;
  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<float> values_;
  Playing current_;
  Playing next_;
  float fadeTime_ = 0.0f;
  float fadeDuration_ = 0.0f;
  unsigned changes_ = 0;  // counts state changes from outside playback (Play, CrossFade, a new controller)
  unsigned changesAtAdvance_ = 0;
  AnimatorPose pose_;
  // What the last Advance that did not pose would have shown.
  struct KeptPose {
    const AnimatorGraph* graph = nullptr;  // null: nothing left to write
    Playing current;
    Playing next;
    float fade = 0.0f;
  };
  KeptPose kept_;
  mutable std::vector<int> warnedIds_;  // parameter faults already logged
};

}  // namespace engine
