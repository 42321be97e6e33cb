#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace stonewall {

// A short springy kick of a transform's scale, played on demand: a pop (the same
// on every axis, half a swing) or a squash and stretch (down and wide, then up and
// thin, dying away). It always ends exactly at the scale the target had when the
// component woke, and a frame of it allocates nothing.
class ScalePunch : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;

  // Starts the kick again from the rest scale; `strength` scales its size.
  void Play(float strength = 1.0f);
  bool IsPlaying() const { return _playing; }
  const glm::vec3& RestScale() const { return _restScale; }

 private:
  engine::Transform* Target() const;
  void Show(float time);

  engine::Ref<engine::GameObject> _target;  // its own object when not set
  float _duration = 0.25f;                  // seconds of game time
  float _amount = 0.2f;                     // largest change, as a share of the rest scale
  glm::vec3 _axes{1.0f, 1.0f, 1.0f};        // how each axis follows the kick (negative: against it)
  float _cycles = 0.5f;                     // swings over the duration: 0.5 a pop, 1 or more a wobble

  glm::vec3 _restScale{1.0f};
  float _time = 0.0f;
  float _strength = 1.0f;
  bool _playing = false;
};

}  // namespace stonewall
