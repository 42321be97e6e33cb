#pragma once
#include <string>
#include <vector>

namespace engine {

class FieldVisitor;

// A move from one state (or from any state) to another, when every condition holds
// and, with an exit time, once the state's normalized time reaches it.
struct AnimatorTransition {
  struct Condition {
    std::string parameter;
    std::string mode = "If";  // "If" (bool or trigger set), "IfNot" (bool clear), "Greater", "Less" (floats)
    float threshold = 0.0f;

    void Visit(FieldVisitor& v);
  };

  std::string from;  // a state's name, or "Any"
  std::string to;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of the source state
  float duration = 0.0f;             // seconds of cross-fade
  bool canTransitionToSelf = false;  // "Any" transitions only: may restart the state they lead to

  void Visit(FieldVisitor& v);
};

}  // namespace engine
