/*
 * Checks a controller's lists and resolves the names in them to vector indices, stopping at the
 * first fault with a ContentError. GraphBuilder fills one graph in a fixed order: parameters and
 * clips, then the states that refer to both, then the default state and the transitions that refer
 * to states and parameters. Lookups search only what has been built so far, so each reader must
 * run after those whose output it needs. Entries are appended and never moved within their lists,
 * so an index stays right once handed out.
 */
#include "platform/anim/AnimatorGraph.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationStateMachine.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonPointer.h"

namespace engine {

// Compares ids only. A built graph holds no two parameters with the same id, so the first match is
// the sole one.
int AnimatorGraph::FindParameter(int id) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// The match is exact, case included. ReadStates also calls this on the half-built list to catch
// repeated names.
int AnimatorGraph::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// ReadStates refuses this as a state name, so in a transition's `from` it has a single meaning.
constexpr const char* kAnyState = "Any";

// Builds a graph from a controller's lists, failing at the first fault with its JSON path.
class GraphBuilder {
 public:
  // Keeps references, not copies: the controller and the file string must outlive the builder.
  GraphBuilder(const AnimationStateMachine& controller, const std::string& file) : source_(controller), file_(file) {}

  // Moves the graph out at the end, so a builder is good for one call.
  AnimatorGraph Build() {
    ReadParameters();
    ReadClips();
    ReadStates();
    ReadDefaultState();
    ReadTransitions();
    return std::move(graph_);
  }

 private:
  // Being [[noreturn]] lets callers treat the code after a failed check as reached only with good
  // values.
  [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const {
    throw ContentError(file_, pointer, fault);
  }
  // The content file keeps the lists under "/fields", the same prefix that faults about a whole
  // list spell out by hand.
  static std::string At(const char* list, std::size_t index) {
    return AppendPointer(AppendPointer("/fields", list), index);
  }
  static bool Finite(float value) { return std::isfinite(value); }

  void ReadParameters() {
    for (std::size_t i = 0; i < source_.parameters.size(); ++i) {
      const AnimatorParameter& p = source_.parameters[i];
      const std::string at = At("parameters", i);
      if (p.name.empty()) Fail(at + "/name", "a parameter needs a name");
      // Starts out as a Float with default 0; the branches below change only what differs.
      AnimatorGraph::Parameter out{p.name, HashAnimatorName(p.name), AnimatorParameterType::Float, 0.0f};
      if (p.type == "Float") {
        if (!Finite(p.defaultFloat)) Fail(at + "/defaultFloat", "expected a finite number");
        out.defaultValue = p.defaultFloat;
      } else if (p.type == "Bool" || p.type == "Trigger") {
        out.type = p.type == "Bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
        out.defaultValue = p.defaultBool ? 1.0f : 0.0f;
      } else {
        Fail(at + "/type", "unknown parameter type '" + p.type + "' (Float, Bool or Trigger)");
      }
      // Runs before the push, so an entry is not compared with itself. It catches a repeated name
      // and also two different names that hash to one id; in either case a lookup by id could
      // reach only the earlier parameter.
      const int same = graph_.FindParameter(out.id);
      if (same >= 0) {
        const std::string& other = graph_.parameters[static_cast<std::size_t>(same)].name;
        Fail(at + "/name", other == p.name ? "a second parameter named '" + p.name + "'"
                                           : "'" + p.name + "' has the same id as '" + other + "'");
      }
      graph_.parameters.push_back(std::move(out));
    }
  }

  // A parameter by name, of the types the flags allow; `pointer` names the field for faults.
  int Parameter(const std::string& name, const std::string& pointer, bool floatOk, bool boolOk, bool triggerOk) const {
    if (name.empty()) Fail(pointer, "a parameter name is needed");
    const int index = graph_.FindParameter(HashAnimatorName(name));
    // An undeclared name can hash to the id of a declared one, so the name is compared too; the id
    // alone could bind the field to the wrong parameter.
    if (index < 0 || graph_.parameters[static_cast<std::size_t>(index)].name != name) {
      Fail(pointer, "no parameter '" + name + "'");
    }
    const AnimatorParameterType type = graph_.parameters[static_cast<std::size_t>(index)].type;
    // A parameter has one type, so a single line can match; the flag beside it says whether the
    // calling field accepts that type.
    const bool ok = (type == AnimatorParameterType::Float && floatOk) ||
                    (type == AnimatorParameterType::Bool && boolOk) ||
                    (type == AnimatorParameterType::Trigger && triggerOk);
    if (!ok) Fail(pointer, "parameter '" + name + "' is not of a type this field can use");
    return index;
  }

  // Adds the path on first use and returns the same index afterwards, so curves from different
  // clips that name one path share a target. An empty path is a valid entry: AnimatorPose binds it
  // to the root object itself.
  int Target(const std::string& path) {
    auto it = std::find(graph_.targets.begin(), graph_.targets.end(), path);
    if (it != graph_.targets.end()) return static_cast<int>(it - graph_.targets.begin());
    graph_.targets.push_back(path);
    return static_cast<int>(graph_.targets.size() - 1);
  }

  // Keeps one entry per pair of target and property across all clips. If two clips both move
  // target 0's position, their curves get the same channel, and AnimatorPose can sum them in one
  // slot.
  int Channel(int target, CurveProperty property) {
    for (std::size_t i = 0; i < graph_.channels.size(); ++i) {
      if (graph_.channels[i].target == target && graph_.channels[i].property == property) return static_cast<int>(i);
    }
    graph_.channels.push_back({target, property});
    return static_cast<int>(graph_.channels.size() - 1);
  }

  void ReadClips() {
    for (std::size_t i = 0; i < source_.clips.size(); ++i) {
      const AnimationClip& c = source_.clips[i];
      const std::string at = At("clips", i);
      if (c.name.empty()) Fail(at + "/name", "a clip needs a name");
      if (FindClip(c.name) >= 0) Fail(at + "/name", "a second clip named '" + c.name + "'");
      // The length must be above 0 because event times are divided by it below.
      if (!Finite(c.length) || c.length <= 0.0f) Fail(at + "/length", "a clip's length must be above 0 seconds");
      AnimatorGraph::Clip out{c.name, c.length, c.loop, {}, {}};
      for (std::size_t k = 0; k < c.curves.size(); ++k)
        out.curves.push_back(ReadCurve(c.curves[k], c, AppendPointer(at + "/curves", k), out));
      for (std::size_t k = 0; k < c.events.size(); ++k) {
        const AnimationClip::Event& e = c.events[k];
        const std::string eventAt = AppendPointer(at + "/events", k);
        // Both ends are allowed: an event may sit at 0 or exactly at the clip's length.
        if (!Finite(e.time) || e.time < 0.0f || e.time > c.length)
          Fail(eventAt + "/time", "an event's time must lie within the clip");
        if (e.function.empty()) Fail(eventAt + "/function", "an event needs a function name");
        // An event at 0.5 s in a 2 s clip is stored as 0.25. Dividing as doubles still gives
        // exactly 1 when the time equals the length.
        out.events.push_back({static_cast<double>(e.time) / static_cast<double>(c.length), e.function});
      }
      std::stable_sort(out.events.begin(), out.events.end(),
                       [](const auto& a, const auto& b) { return a.normalizedTime < b.normalizedTime; });
      graph_.clips.push_back(std::move(out));
    }
  }

  // `built` is the clip as far as it has been read, so it holds the curves before this one. Adds
  // the curve's target and channel to the graph on the way; `clip` supplies the length that bounds
  // the key times.
  AnimatorGraph::Curve ReadCurve(const AnimationClip::Curve& c, const AnimationClip& clip, const std::string& at,
                                 const AnimatorGraph::Clip& built) {
    CurveProperty property;
    if (c.property == "localPosition") {
      property = CurveProperty::LocalPosition;
    } else if (c.property == "localEulerAngles") {
      property = CurveProperty::LocalEulerAngles;
    } else if (c.property == "localScale") {
      property = CurveProperty::LocalScale;
    } else {
      // Fail does not return, so `property` is set whenever control gets past this chain.
      Fail(at + "/property", "unknown property '" + c.property + "' (localPosition, localEulerAngles or localScale)");
    }
    AnimatorGraph::Curve out{Channel(Target(c.path), property), CurveInterpolation::Linear, {}};
    for (const AnimatorGraph::Curve& earlier : built.curves) {
      // The channel stands for path and property together, so comparing it finds a repeated pair.
      // Only curves of the same clip are compared; other clips may animate the same channel.
      if (earlier.channel == out.channel) Fail(at, "a second curve for '" + c.property + "' of '" + c.path + "'");
    }
    if (c.interpolation == "Smooth") {
      out.interpolation = CurveInterpolation::Smooth;
    } else if (c.interpolation != "Linear") {
      Fail(at + "/interpolation", "unknown interpolation '" + c.interpolation + "' (Linear or Smooth)");
    }
    // SampleCurve reads the first and last key without checking, so an empty list must not get
    // through.
    if (c.keys.empty()) Fail(at + "/keys", "a curve needs at least one key");
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      // A key holds its time, then the value: (0.5, 1, 2, 3) means (1, 2, 3) at 0.5 s.
      const glm::vec4& key = c.keys[k];
      const std::string keyAt = AppendPointer(at + "/keys", k);
      for (int n = 0; n < 4; ++n) {
        if (!Finite(key[n])) Fail(keyAt, "expected finite numbers");
      }
      if (key.x < 0.0f || key.x > clip.length) Fail(keyAt + "/0", "a key's time must lie within the clip");
      // Equal times are refused as well as falling ones. SampleCurve's binary search relies on
      // this order.
      if (k > 0 && key.x <= c.keys[k - 1].x) Fail(keyAt + "/0", "key times must ascend");
      out.keys.push_back({key.x, glm::vec3(key.y, key.z, key.w)});
    }
    return out;
  }

  // Searches the clips finished so far, which is how ReadClips spots a repeated name before adding
  // the new clip.
  int FindClip(const std::string& name) const {
    for (std::size_t i = 0; i < graph_.clips.size(); ++i) {
      if (graph_.clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // The lookup for fields that must name a clip: a missing one is a fault at that field, so
  // callers can use the index unchecked.
  int Clip(const std::string& name, const std::string& pointer) const {
    const int index = FindClip(name);
    if (index < 0) Fail(pointer, "no clip '" + name + "'");
    return index;
  }

  void ReadStates() {
    if (source_.states.empty()) Fail("/fields/states", "a controller needs at least one state");
    for (std::size_t i = 0; i < source_.states.size(); ++i) {
      const AnimatorState& s = source_.states[i];
      const std::string at = At("states", i);
      if (s.name.empty()) Fail(at + "/name", "a state needs a name");
      if (s.name == kAnyState) Fail(at + "/name", "'Any' names every state in transitions; a state cannot take it");
      if (graph_.FindState(s.name) >= 0) Fail(at + "/name", "a second state named '" + s.name + "'");
      if (!Finite(s.speed)) Fail(at + "/speed", "expected a finite number");
      AnimatorGraph::State out{s.name, {}, -1, s.speed, -1, false, {}};
      // Either part marks the state as a blend tree, so a half-filled tree is caught by the checks
      // below: children without a parameter fail in Parameter, a parameter without children fails
      // on the list.
      const bool tree = !s.blendTree.parameter.empty() || !s.blendTree.children.empty();
      // Equal in exactly the two bad cases: tree and clip both given (true == true), or neither
      // (false == false).
      if (tree == !s.clip.empty()) Fail(at, "a state plays either a clip or a blend tree");
      if (!tree) {
        // A lone clip becomes a list of one motion with an unused threshold, and blendParameter
        // stays -1 to tell it from a tree with one child.
        out.motions.push_back({Clip(s.clip, at + "/clip"), 0.0f});
      } else {
        const std::string treeAt = at + "/blendTree";
        out.blendParameter = Parameter(s.blendTree.parameter, treeAt + "/parameter", true, false, false);
        if (s.blendTree.children.empty()) Fail(treeAt + "/children", "a blend tree needs at least one child");
        for (std::size_t k = 0; k < s.blendTree.children.size(); ++k) {
          const AnimatorState::BlendTree::Child& child = s.blendTree.children[k];
          const std::string childAt = AppendPointer(treeAt + "/children", k);
          if (!Finite(child.threshold)) Fail(childAt + "/threshold", "expected a finite number");
          // Strict, so neighbouring thresholds always differ: 0, 0.5, 1 passes, while 0, 0.5, 0.5
          // fails at the third child.
          if (k > 0 && child.threshold <= s.blendTree.children[k - 1].threshold) {
            Fail(childAt + "/threshold", "thresholds must ascend");
          }
          out.motions.push_back({Clip(child.clip, childAt + "/clip"), child.threshold});
        }
      }
      // Both branches above leave at least one motion, so front() is valid. The first clip decides
      // for the state, and the others must agree with it.
      out.loops = graph_.clips[static_cast<std::size_t>(out.motions.front().clip)].loop;
      for (const AnimatorGraph::Motion& m : out.motions) {
        if (graph_.clips[static_cast<std::size_t>(m.clip)].loop != out.loops) {
          Fail(at + "/blendTree/children", "a blend tree's clips must all loop or all play once");
        }
      }
      // Optional: an empty name leaves the index at -1, while a name that is given must belong to
      // a Float parameter.
      if (!s.speedParameter.empty())
        out.speedParameter = Parameter(s.speedParameter, at + "/speedParameter", true, false, false);
      // Its transitions list is still empty here; ReadTransitions fills it once all states have
      // indices.
      graph_.states.push_back(std::move(out));
    }
  }

  void ReadDefaultState() {
    if (source_.defaultState.empty()) Fail("/fields/defaultState", "a controller needs a default state");
    // A missing name gives -1, refused on the next line, so a finished graph has a default state
    // that can be indexed.
    graph_.defaultState = graph_.FindState(source_.defaultState);
    if (graph_.defaultState < 0) Fail("/fields/defaultState", "no state '" + source_.defaultState + "'");
  }

  void ReadTransitions() {
    for (std::size_t i = 0; i < source_.transitions.size(); ++i) {
      const AnimatorTransition& t = source_.transitions[i];
      const std::string at = At("transitions", i);
      const bool fromAny = t.from == kAnyState;
      // Here -1 can mean "from any state" or "not found"; fromAny tells the two apart on the next
      // line.
      const int from = fromAny ? -1 : graph_.FindState(t.from);
      if (!fromAny && from < 0) Fail(at + "/from", "no state '" + t.from + "'");
      AnimatorGraph::Transition out{graph_.FindState(t.to), {}, t.hasExitTime, t.exitTime, t.duration,
                                    t.canTransitionToSelf};
      if (out.to < 0) Fail(at + "/to", "no state '" + t.to + "'");
      for (std::size_t k = 0; k < t.conditions.size(); ++k)
        out.conditions.push_back(ReadCondition(t.conditions[k], AppendPointer(at + "/conditions", k)));
      // The finite check also stops NaN, which would pass a plain `< 0` test.
      if (!Finite(t.duration) || t.duration < 0.0f) Fail(at + "/duration", "a duration cannot be negative");
      // Checked only when the exit time is in use. There is no upper limit, so 2.5 is accepted.
      if (t.hasExitTime && (!Finite(t.exitTime) || t.exitTime < 0.0f))
        Fail(at + "/exitTime", "an exit time cannot be negative");
      if (fromAny && t.hasExitTime)
        Fail(at + "/hasExitTime", "a transition from any state cannot wait for an exit time");
      if (!fromAny && t.canTransitionToSelf)
        Fail(at + "/canTransitionToSelf", "only transitions from any state take this");
      // With neither, nothing would hold the transition back.
      if (!t.hasExitTime && out.conditions.empty()) Fail(at, "a transition needs conditions or an exit time");
      // File order is kept within each list, but not between a state's own transitions and those
      // from any state, which go to separate lists.
      if (fromAny) {
        graph_.anyStateTransitions.push_back(std::move(out));
      } else {
        graph_.states[static_cast<std::size_t>(from)].transitions.push_back(std::move(out));
      }
    }
  }

  // The mode decides which parameter types are allowed: If takes a bool or a trigger, IfNot a bool
  // only, Greater and Less a float. The threshold is copied for each mode but must be finite only
  // for the two that compare with it.
  AnimatorGraph::Condition ReadCondition(const AnimatorTransition::Condition& c, const std::string& at) {
    AnimatorGraph::Condition out{-1, AnimatorConditionMode::If, c.threshold};
    if (c.mode == "If") {
      out.parameter = Parameter(c.parameter, at + "/parameter", false, true, true);
    } else if (c.mode == "IfNot") {
      out.mode = AnimatorConditionMode::IfNot;
      out.parameter = Parameter(c.parameter, at + "/parameter", false, true, false);
    } else if (c.mode == "Greater" || c.mode == "Less") {
      out.mode = c.mode == "Greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
      out.parameter = Parameter(c.parameter, at + "/parameter", true, false, false);
      if (!Finite(c.threshold)) Fail(at + "/threshold", "expected a finite number");
    } else {
      Fail(at + "/mode", "unknown condition mode '" + c.mode + "' (If, IfNot, Greater or Less)");
    }
    return out;
  }

  const AnimationStateMachine& source_;
  const std::string& file_;
  // Incomplete until the last reader has run; when a fault throws, it is dropped along with the
  // builder.
  AnimatorGraph graph_;
};

}  // namespace

AnimatorGraph AnimatorGraph::Build(const AnimationStateMachine& controller, const std::string& file) {
  return GraphBuilder(controller, file).Build();
}

}  // namespace engine
