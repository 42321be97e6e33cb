/*
 * Plays a compiled state graph on an object. Each frame Advance first follows the controller
 * through Sync, then spends the frame's time in steps: it takes transitions, moves the playing
 * states on with StepTo, which fires the clip events passed, and finally writes the pose or keeps
 * it for later. Event receivers may call back into Play, CrossFade or the setters in the middle of
 * this, so outside state changes raise a counter that Fire compares, and playback stops for the
 * frame when it has moved. State times are normalized and count loops: 2.25 is a quarter into the
 * third loop.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/anim/CurveSampling.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

// Bounds the transitions one frame may take (zero-length ones could chain forever).
constexpr int kMaxStepsPerAdvance = 16;

// A static string, because the name getters return references that must outlive the call.
const std::string& NoName() {
  static const std::string none;
  return none;
}

const char* DescribeType(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "?";
}

}  // namespace

void Animator::Visit(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("speed", speed);
}

void Animator::OnEnable() { AnimationSystem::Current().Add(*this); }

void Animator::OnDisable() {
  // When there is no engine or no animation system, there is no list to leave.
  if (!Engine::HasCurrent()) return;
  if (AnimationSystem* system = Engine::Current().FindModule<AnimationSystem>()) system->Remove(*this);
}

int Animator::StringToHash(std::string_view name) { return HashAnimatorName(name); }

// --- Parameters ---

const AnimatorGraph* Animator::LiveGraph() const { return controller ? controller->graph().get() : nullptr; }

bool Animator::Sync() {
  if (!controller) return false;
  const std::shared_ptr<const AnimatorGraph>& live = controller->graph();
  // Both are compared: a recompiled controller is the same object with a new graph, and state and
  // parameter indexes hold for one graph only.
  if (controller == synced_ && live == graph_) return true;
  synced_ = controller;
  graph_ = live;
  values_.clear();
  // Runs parallel to the graph's parameters. Bools and triggers are stored as 0 or 1.
  for (const AnimatorGraph::Parameter& p : graph_->parameters) values_.push_back(p.defaultValue);
  current_ = {graph_->defaultState, 0.0, true};
  next_ = {};
  fadeTime_ = fadeDuration_ = 0.0f;
  pose_.Clear();
  // Tells an Advance under way, should an event receiver have led here, that its state was
  // replaced.
  ++changes_;
  return true;
}

// Accepts type `a` or `b`; the warning names only `a`. Getters come here too, which is why the
// list of warned ids is mutable.
int Animator::ParameterIndex(const AnimatorGraph& graph, int id, std::string_view name, AnimatorParameterType a,
                             AnimatorParameterType b) const {
  const int index = graph.FindParameter(id);
  const AnimatorParameterType type = index < 0 ? a : graph.parameters[static_cast<std::size_t>(index)].type;
  if (index >= 0 && (type == a || type == b)) return index;
  // Once per id: a driver that sets a missing parameter every frame would flood the log.
  if (std::find(warnedIds_.begin(), warnedIds_.end(), id) != warnedIds_.end()) return -1;
  warnedIds_.push_back(id);
  std::string described = name.empty() ? "with id " : "'";
  described += name.empty() ? std::to_string(id) : std::string(name) + "'";
  if (index < 0) {
    Log::Warning("animation: Animator on '" + gameObject().name() + "': no parameter " + described);
  } else {
    Log::Warning("animation: Animator on '" + gameObject().name() + "': parameter " + described + " is " + DescribeType(type) +
                 ", not " + DescribeType(a));
  }
  return -1;
}

void Animator::SetValue(int id, std::string_view name, float value, AnimatorParameterType a, AnimatorParameterType b) {
  if (!Sync()) return;
  const int index = ParameterIndex(*graph_, id, name, a, b);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

// Reads without calling Sync, so that a getter never restarts playback.
float Animator::Value(int id, std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const {
  const AnimatorGraph* graph = LiveGraph();
  if (!graph) return 0.0f;
  const int index = ParameterIndex(*graph, id, name, a, b);
  if (index < 0) return 0.0f;
  // Until the animator first follows a new controller, its parameters read as their defaults.
  return graph == graph_.get() ? values_[static_cast<std::size_t>(index)]
                               : graph->parameters[static_cast<std::size_t>(index)].defaultValue;
}

using Type = AnimatorParameterType;

void Animator::SetFloat(std::string_view name, float value) {
  SetValue(StringToHash(name), name, value, Type::Float, Type::Float);
}
void Animator::SetFloat(int id, float value) { SetValue(id, {}, value, Type::Float, Type::Float); }
float Animator::GetFloat(std::string_view name) const {
  return Value(StringToHash(name), name, Type::Float, Type::Float);
}
float Animator::GetFloat(int id) const { return Value(id, {}, Type::Float, Type::Float); }
void Animator::SetBool(std::string_view name, bool value) {
  SetValue(StringToHash(name), name, value ? 1.0f : 0.0f, Type::Bool, Type::Bool);
}
void Animator::SetBool(int id, bool value) { SetValue(id, {}, value ? 1.0f : 0.0f, Type::Bool, Type::Bool); }
// Reads triggers as well, whereas SetBool accepts bools only.
bool Animator::GetBool(std::string_view name) const {
  return Value(StringToHash(name), name, Type::Bool, Type::Trigger) != 0.0f;
}
bool Animator::GetBool(int id) const { return Value(id, {}, Type::Bool, Type::Trigger) != 0.0f; }
void Animator::SetTrigger(std::string_view name) {
  SetValue(StringToHash(name), name, 1.0f, Type::Trigger, Type::Trigger);
}
void Animator::SetTrigger(int id) { SetValue(id, {}, 1.0f, Type::Trigger, Type::Trigger); }
void Animator::ResetTrigger(std::string_view name) {
  SetValue(StringToHash(name), name, 0.0f, Type::Trigger, Type::Trigger);
}
void Animator::ResetTrigger(int id) { SetValue(id, {}, 0.0f, Type::Trigger, Type::Trigger); }

bool Animator::HasParameter(std::string_view name) const {
  const AnimatorGraph* graph = LiveGraph();
  if (!graph) return false;
  const int index = graph->FindParameter(StringToHash(name));
  // The name is compared too, since two names can share a hash.
  return index >= 0 && graph->parameters[static_cast<std::size_t>(index)].name == name;
}

// --- States ---

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!Sync()) return;
  const int state = graph_->FindState(stateName);
  if (state < 0) {
    Log::Warning("animation: Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) + "'");
    return;
  }
  // Raised before entering, so that a call from an event receiver ends the Advance that fired the
  // event.
  ++changes_;
  Enter(state, std::max(0.0f, normalizedTime), 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
  if (!Sync()) return;
  const int state = graph_->FindState(stateName);
  if (state < 0) {
    Log::Warning("animation: Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) + "'");
    return;
  }
  ++changes_;
  // Interrupting a fade: carry on from whichever side shows more.
  if (isInTransition() && fadeTime_ * 2.0f >= fadeDuration_) current_ = next_;
  Enter(state, 0.0, duration);
}

const std::string& Animator::currentStateName() const {
  const AnimatorGraph* graph = LiveGraph();
  if (!graph) return NoName();
  // A controller not followed yet will start in its default state, so that name is the answer.
  if (graph != graph_.get()) return graph->states[static_cast<std::size_t>(graph->defaultState)].name;
  return graph->states[static_cast<std::size_t>(current_.state)].name;
}

const std::string& Animator::nextStateName() const {
  if (!isInTransition() || LiveGraph() != graph_.get()) return NoName();
  return graph_->states[static_cast<std::size_t>(next_.state)].name;
}

float Animator::normalizedTime() const {
  if (!graph_ || LiveGraph() != graph_.get()) return 0.0f;
  return static_cast<float>(current_.time);
}

// --- Playback ---

Animator::Mix Animator::MixOf(const AnimatorGraph::State& state) const {
  const auto& motions = state.motions;
  // Starts as the first motion alone at full weight; with a count of 1 the second slot is not
  // read. A state needs at least one motion.
  Mix mix{{motions.front().clip, -1}, {1.0f, 0.0f}, 1};
  if (state.blendParameter < 0 || motions.size() == 1) return mix;
  const float x = values_[static_cast<std::size_t>(state.blendParameter)];
  // Outside the thresholds the end motions play alone. These two tests also guarantee that the
  // search below stops before the end of the list.
  if (x <= motions.front().threshold) return mix;
  if (x >= motions.back().threshold) {
    mix.clip[0] = motions.back().clip;
    return mix;
  }
  std::size_t i = 1;
  while (motions[i].threshold <= x) ++i;  // the last one is above x
  // With thresholds 0, 2 and 6 and x = 3, the search stops at 6 and w = (3 - 2) / (6 - 2) = 0.25,
  // so the motions at 2 and 6 weigh 0.75 and 0.25. The divisor is above zero, because x lies at or
  // above the lower threshold and below the upper one.
  const float w = (x - motions[i - 1].threshold) / (motions[i].threshold - motions[i - 1].threshold);
  return {{motions[i - 1].clip, motions[i].clip}, {1.0f - w, w}, 2};
}

// Gives the normalized time passed per second of playback, worked out from the parameter values of
// this moment.
double Animator::Rate(const Playing& playing) const {
  const AnimatorGraph::State& state = graph_->states[static_cast<std::size_t>(playing.state)];
  double multiplier = state.speed;
  if (state.speedParameter >= 0) multiplier *= values_[static_cast<std::size_t>(state.speedParameter)];
  // A zero or negative multiplier holds the state still; nothing plays backwards. Written as a
  // negation, the test catches NaN too.
  if (!(multiplier > 0.0)) return 0.0;
  // A blend tree's clips keep in step: its length is theirs, weighted.
  const Mix mix = MixOf(state);
  double length = 0.0;
  for (int i = 0; i < mix.count; ++i)
    length += mix.weight[i] * graph_->clips[static_cast<std::size_t>(mix.clip[i])].length;
  // Clips of 1 s and 2 s weighted 0.75 and 0.25 make a length of 1.25 s, so at multiplier 1 the
  // rate is 0.8 loops per second.
  return multiplier / length;
}

// Conditions are joined by "and"; a transition without conditions holds at once.
bool Animator::ConditionsHold(const AnimatorGraph::Transition& transition) const {
  for (const AnimatorGraph::Condition& c : transition.conditions) {
    const float value = values_[static_cast<std::size_t>(c.parameter)];
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Take(const AnimatorGraph::Transition& transition) {
  for (const AnimatorGraph::Condition& c : transition.conditions) {
    // Only the triggers this transition tests are used up. Others stay set for later transitions,
    // and bools and floats keep their values.
    if (graph_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
      values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
    }
  }
  Enter(transition.to, 0.0, transition.duration);
}

void Animator::Enter(int state, double time, float fade) {
  // With a fade the current state goes on playing beside the new one until Advance completes the
  // fade; without one it is replaced on the spot and any running fade ends.
  if (fade > 0.0f) {
    next_ = {state, time, true};
    fadeTime_ = 0.0f;
    fadeDuration_ = fade;
  } else {
    current_ = {state, time, true};
    next_ = {};
    fadeTime_ = fadeDuration_ = 0.0f;
  }
}

// Transitions from any state come before the current state's own, and within each list the first
// that holds wins. Those with an exit time are left to DueExit.
bool Animator::TakeConditionTransition() {
  for (const AnimatorGraph::Transition& t : graph_->anyStateTransitions) {
    // Without this check, a condition that stays true would restart the state again and again.
    if (t.to == current_.state && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t)) {
      Take(t);
      return true;
    }
  }
  for (const AnimatorGraph::Transition& t : graph_->states[static_cast<std::size_t>(current_.state)].transitions) {
    if (!t.hasExitTime && ConditionsHold(t)) {
      Take(t);
      return true;
    }
  }
  return false;
}

const AnimatorGraph::Transition* Animator::DueExit(double until, double& at) const {
  const AnimatorGraph::State& state = graph_->states[static_cast<std::size_t>(current_.state)];
  const double now = current_.time;
  const AnimatorGraph::Transition* due = nullptr;
  for (const AnimatorGraph::Transition& t : state.transitions) {
    if (!t.hasExitTime || !ConditionsHold(t)) continue;
    double point;
    if (state.loops && t.exitTime < 1.0) {
      // Comes round every loop.
      point = std::floor(now) + t.exitTime;
      // With exit time 0.75, a state at 2.5 leaves at 2.75, while one at 2.9 waits for 3.75.
      // Standing exactly on the point counts only just after entry; otherwise that pass is over.
      if (point < now || (point == now && !current_.fresh)) point += 1.0;
    } else {
      // Once; when passed already (its conditions came true late) it is due now.
      point = std::max(t.exitTime, now);
    }
    // The earliest point wins, and the strict comparison gives a tie to the transition listed
    // first. `at` is set only when something is due.
    if (point <= until && (!due || point < at)) {
      due = &t;
      at = point;
    }
  }
  return due;
}

bool Animator::Fire(const AnimatorGraph::Event& event) {
  // Receivers see the targets as the frames before left them.
  if (kept_.graph) PoseKept();
  bool handled = false;
  const auto& components = gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i) {  // a receiver may add components
    Component* component = components[i].get();
    if (component->IsDestroyed()) continue;
    if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component)) {
      // The receiver is called before `handled` is looked at, so every receiver gets the event
      // even after one has handled it.
      handled = receiver->OnAnimationEvent(event.function) || handled;
    }
  }
  if (!handled) {
    Log::Warning("animation: Animator on '" + gameObject().name() + "': nothing handles the animation event '" + event.function +
                 "'");
  }
  // False when a receiver changed the state from outside or switched the animator off; the callers
  // then stop at once.
  return changes_ == changesAtAdvance_ && isActiveAndEnabled();
}

bool Animator::StepTo(Playing& playing, double target) {
  const AnimatorGraph::State& state = graph_->states[static_cast<std::size_t>(playing.state)];
  const Mix mix = MixOf(state);
  // A blend tree raises the events of its heaviest clip only.
  const int clip = mix.count == 2 && mix.weight[1] > mix.weight[0] ? mix.clip[1] : mix.clip[0];
  const auto& events = graph_->clips[static_cast<std::size_t>(clip)].events;
  const double from = playing.time;
  const bool fromIncluded = playing.fresh;
  // Cleared before any event fires: a receiver calling Play may put a fresh state into this same
  // object, and that mark must survive.
  playing.fresh = false;
  if (!events.empty() && target >= from) {
    // Each loop's events in time order: the end of one loop before the start of the next.
    const double firstLoop = state.loops ? std::floor(from) : 0.0;
    const double lastLoop = state.loops ? std::floor(target) : 0.0;
    // From 0.8 to 2.1 with an event at 0.5, loop 0 skips 0.5 as already passed, loop 1 fires at
    // 1.5, and loop 2 stops because 2.5 is beyond the target. A state that does not loop has only
    // loop 0, so its events fire once.
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
      for (const AnimatorGraph::Event& event : events) {
        const double at = loop + event.normalizedTime;
        // Relies on the clip's events being sorted by time.
        if (at > target) break;
        if (at < from || (at == from && !fromIncluded)) continue;
        playing.time = at;  // what the receivers see
        // The time is left alone here, since `playing` may by now hold a state that the receiver
        // entered.
        if (!Fire(event)) return false;
      }
    }
  }
  playing.time = target;
  return true;
}

void Animator::Advance(float deltaTime, bool pose) {
  if (!Sync()) return;
  const std::shared_ptr<const AnimatorGraph> keep = graph_;  // an event may recompile the controller
  if (!pose_.bound()) pose_.Bind(*graph_, gameObject());
  changesAtAdvance_ = changes_;
  // Negative time or speed counts as zero. Even with no time to spend, the loop below still tests
  // transitions.
  double remaining = static_cast<double>(std::max(0.0f, deltaTime)) * std::max(0.0f, speed);
  // If the bound is reached, the rest of the frame's time is dropped and the pose is still written
  // or kept.
  for (int guard = 0; guard < kMaxStepsPerAdvance; ++guard) {
    if (!isInTransition()) {
      // Tested before any time is spent, and again after each step, so a chain of immediate
      // transitions can resolve within one frame. During a fade no transition is tested, and a
      // trigger set then waits until the fade ends.
      if (TakeConditionTransition()) continue;
      const double rate = Rate(current_);
      const double from = current_.time;
      double at = 0.0;
      const AnimatorGraph::Transition* exit = DueExit(from + rate * remaining, at);
      if (!exit) {
        // An interrupted step returns without a pose; the new state shows from the next Advance
        // on.
        if (!StepTo(current_, from + rate * remaining)) return;
        break;
      }
      // Play up to the exit point (its events included), then leave with the rest of the time.
      if (!StepTo(current_, at)) return;
      // Converts the normalized distance back to seconds. At rate 0.5, going from 0.6 to 0.75 uses
      // 0.3 s, so 0.2 s of a remaining 0.5 s goes to the next state. At rate 0 the exit is due at
      // the current time and costs nothing.
      if (rate > 0.0) remaining = std::max(0.0, remaining - (at - from) / rate);
      Take(*exit);
      continue;
    }
    const double left = static_cast<double>(fadeDuration_) - fadeTime_;
    const bool ends = remaining >= left;
    // With 0.05 s of fade left and 0.1 s to spend, the step is 0.05 s and the other 0.05 s plays
    // on in the new state.
    const double step = ends ? left : remaining;
    // Both sides move by the same seconds, each at its own rate. The state being left goes first,
    // so its events fire first.
    if (!StepTo(current_, current_.time + Rate(current_) * step)) return;
    if (!StepTo(next_, next_.time + Rate(next_) * step)) return;
    if (!ends) {
      fadeTime_ += static_cast<float>(step);
      break;
    }
    remaining -= step;
    // The incoming state keeps the time it reached during the fade instead of starting over.
    current_ = next_;
    next_ = {};
    fadeTime_ = fadeDuration_ = 0.0f;
  }
  if (pose) {
    // A full pose replaces whatever an earlier Advance had kept.
    kept_.graph = nullptr;
    Pose();
    return;
  }
  // Keeps states and times rather than sampled values, so a frame that is not shown samples no
  // curves.
  kept_ = {graph_.get(), current_, next_, isInTransition() ? fadeTime_ / fadeDuration_ : 0.0f};
}

void Animator::PoseKept() {
  const KeptPose kept = kept_;
  // Cleared first, so that a kept pose is written at most once.
  kept_.graph = nullptr;
  // A pose kept under another graph is dropped, because its state indexes would point into the
  // wrong lists.
  if (kept.graph != graph_.get() || !graph_ || kept.current.state < 0) return;
  if (!pose_.bound()) pose_.Bind(*graph_, gameObject());
  pose_.Begin();
  AddToPose(kept.current, 1.0f - kept.fade);
  if (kept.next.state >= 0) AddToPose(kept.next, kept.fade);
  pose_.Apply();
}

void Animator::AddToPose(const Playing& playing, float weight) {
  const AnimatorGraph::State& state = graph_->states[static_cast<std::size_t>(playing.state)];
  const Mix mix = MixOf(state);
  for (int i = 0; i < mix.count; ++i) {
    const AnimatorGraph::Clip& clip = graph_->clips[static_cast<std::size_t>(mix.clip[i])];
    const double t = playing.time;
    // A looping clip uses the fraction of its time, so 2.25 becomes 0.25, or 0.5 s into a 2 s
    // clip. One that plays once holds its end from 1 on.
    const double cycle = clip.loop ? t - std::floor(t) : std::min(t, 1.0);
    const float time = static_cast<float>(cycle * clip.length);
    for (const AnimatorGraph::Curve& curve : clip.curves)
      pose_.Add(curve.channel, SampleCurve(curve, time), weight * mix.weight[i]);
  }
}

void Animator::Pose() {
  if (!pose_.bound()) pose_.Bind(*graph_, gameObject());  // Rebind from an event
  pose_.Begin();
  // In a transition the duration is above zero, because Enter starts a fade only then. At 0.05 s
  // of 0.2 s the fade is 0.25, so the old state weighs 0.75 and the new one 0.25.
  const float fade = isInTransition() ? fadeTime_ / fadeDuration_ : 0.0f;
  AddToPose(current_, 1.0f - fade);
  if (isInTransition()) AddToPose(next_, fade);
  pose_.Apply();
}

}  // namespace engine
