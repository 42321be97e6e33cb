#pragma once
// Component and data-asset types that the fixture content under tests/fixtures/content names.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AudioClip.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/content/Sprite.h"
#include "platform/core/Component.h"

namespace engine::probe {

enum class Mode { Idle = 0, Chase = 1, Flee = 2 };

struct Waypoint {
  glm::vec3 point{0.0f};
  float wait = 0.0f;
  void Visit(FieldVisitor& v) {
    v.Field("point", point);
    v.Field("wait", wait);
  }
};

class ProbeSettings : public DataAsset {
 public:
  float volume = 1.0f;
  std::vector<std::string> names;
  std::shared_ptr<AudioClip> sound;
  void Visit(FieldVisitor& v) override;
};

class ProbeLevelData : public DataAsset {
 public:
  int level = 0;
  std::shared_ptr<ProbeSettings> quiet;
  void Visit(FieldVisitor& v) override;
};

// Hook calls in order, "Awake:<object>" / "OnEnable:<object>" / "Start:<object>".
std::vector<std::string>& HookLog();

// Holds a field of every kind and remembers what its hooks saw.
class ProbeBody : public Behaviour {
 public:
  bool armed = false;
  int hits = 0;
  float speed = 1.5f;
  std::string label = "unset";
  glm::vec2 size{0.0f};
  glm::vec4 tint{1.0f};
  glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
  Mode mode = Mode::Idle;
  Ref<GameObject> target;
  Transform* anchor = nullptr;
  Ref<ProbeBody> partner;
  std::vector<int> counts;
  std::vector<bool> flags;
  std::vector<Ref<GameObject>> points;
  std::vector<Waypoint> route;
  std::shared_ptr<Sprite> icon;
  std::shared_ptr<AudioClip> sound;
  std::shared_ptr<TextAsset> notes;
  std::shared_ptr<ProbeSettings> settings;
  Prefab<ProbeBody> spawn;

  int awakeCount = 0;
  int enableCount = 0;
  int startCount = 0;
  GameObject* targetAtAwake = nullptr;
  ProbeBody* partnerAtAwake = nullptr;
  std::size_t bodiesAtAwake = 0;  // registered with the engine, active or not

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

// A plain component (it cannot be disabled).
class ProbeTag : public Component {
 public:
  int id = 0;
  void Visit(FieldVisitor& v) override { v.Field("id", id); }
};

}  // namespace engine::probe
