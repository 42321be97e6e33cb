#pragma once
#include <string>

namespace engine {

class FieldVisitor;

// A value that the game sets and transitions read.
struct AnimatorParameter {
  std::string name;
  std::string type = "Float";  // "Float", "Bool" or "Trigger" (a bool that a transition taking it clears)
  float defaultFloat = 0.0f;
  bool defaultBool = false;

  void Visit(FieldVisitor& v);
};

}  // namespace engine
