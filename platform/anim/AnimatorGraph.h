#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationStateMachine;

enum class AnimatorParameterType { Float, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less };
enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };
enum class CurveInterpolation { Linear, Smooth };

// A controller checked and turned into indices: what animators play from. Names
// are resolved once here so that a frame compares numbers only.
struct AnimatorGraph {
  struct Parameter {
    std::string name;
    int id;  // HashAnimatorName(name)
    AnimatorParameterType type;
    float defaultValue;  // bools and triggers: 0 or 1
  };
  struct Key {
    float time;
    glm::vec3 value;
  };
  struct Curve {
    int channel;
    CurveInterpolation interpolation;
    std::vector<Key> keys;  // times ascending
  };
  struct Event {
    double normalizedTime;  // time / length, so 1 exactly at the clip's end
    std::string function;
  };
  struct Clip {
    std::string name;
    float length;
    bool loop;
    std::vector<Curve> curves;
    std::vector<Event> events;  // in time order (file order among equal times)
  };
  // One animated property of one target.
  struct Channel {
    int target;
    CurveProperty property;
  };
  struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    double exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct Motion {
    int clip;
    float threshold;
  };
  struct State {
    std::string name;
    std::vector<Motion> motions;  // one clip, or the blend tree's children by threshold
    int blendParameter;           // -1 for a single clip
    float speed;
    int speedParameter;  // -1 for none
    bool loops;
    std::vector<Transition> transitions;  // in file order
  };

  std::vector<Parameter> parameters;
  std::vector<Clip> clips;
  std::vector<State> states;
  std::vector<Transition> anyStateTransitions;
  std::vector<std::string> targets;  // paths below the animator's object
  std::vector<Channel> channels;
  int defaultState = 0;

  // Indices, -1 when absent.
  int FindParameter(int id) const;
  int FindState(std::string_view name) const;

  // Throws ContentError naming `file` and the JSON path of the first fault.
  static AnimatorGraph Build(const AnimationStateMachine& controller, const std::string& file);
};

}  // namespace engine
