#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class FieldVisitor;

// A named animation: curves over `length` seconds, and events at clip times.
struct AnimationClip {
  // One animated property of one transform below the animator's object.
  struct Curve {
    std::string path;                      // from the animator's object ("Body/ArmL"); "" for that object itself
    std::string property;                  // "localPosition", "localEulerAngles" (degrees) or "localScale"
    std::string interpolation = "Linear";  // "Linear", or "Smooth" (eases out of and into every key)
    std::vector<glm::vec4> keys;           // [time, x, y, z], times ascending

    void Visit(FieldVisitor& v);
  };
  // A call made on the animator's object when playback passes `time`.
  struct Event {
    float time = 0.0f;  // seconds into the clip
    std::string function;

    void Visit(FieldVisitor& v);
  };

  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<Event> events;

  void Visit(FieldVisitor& v);
};

}  // namespace engine
