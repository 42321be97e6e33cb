#pragma once
#include <string>
#include <vector>

namespace engine {

class FieldVisitor;

// A state plays one clip or a blend tree (never both).
struct AnimatorState {
  // Clips mixed by a float parameter: at a child's threshold only that clip plays,
  // between two thresholds the two neighbours blend linearly, beyond the ends the end clip.
  struct BlendTree {
    struct Child {
      std::string clip;
      float threshold = 0.0f;

      void Visit(FieldVisitor& v);
    };

    std::string parameter;
    std::vector<Child> children;  // thresholds ascending

    void Visit(FieldVisitor& v);
  };

  std::string name;
  std::string clip;
  BlendTree blendTree;
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying `speed`; "" for none

  void Visit(FieldVisitor& v);
};

}  // namespace engine
