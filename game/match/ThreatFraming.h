#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/CameraFramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

// Sets the following camera's distance, every frame and for whatever shape the
// screen has, so that the ground within `_viewRadius` of the followed character
// stays inside the picture less a `_safeMargin` share on every side: a pursuer
// comes into view that far away, in portrait and in landscape alike.
class ThreatFraming : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

  float ViewRadius() const { return _viewRadius; }

  // The framing distance that keeps the ground circle of `radius` round the target
  // inside the safe part of a picture of `aspect` (width over height), seen along
  // `rotation` with a vertical field of view of `verticalFov` degrees.
  static float RequiredDistance(float radius, float verticalFov, float aspect, const glm::quat& rotation,
                                float safeMargin);
  // Whether the ground circle of `radius` round the target fits that picture from `distance`.
  static bool CircleFits(float radius, float distance, float verticalFov, float aspect, const glm::quat& rotation,
                         float safeMargin);

 private:
  engine::Ref<engine::VirtualCamera> _vcam;
  float _viewRadius = 8.0f;   // world units
  float _safeMargin = 0.12f;  // share of the half-width and half-height kept clear
  engine::Ref<engine::CameraFramingTransposer> _transposer;
  // The last distance worked out and what it was worked out from: the search runs
  // again only when the view, the picture's shape or the tuning changes.
  struct Framed {
    float radius = -1.0f, verticalFov = 0.0f, aspect = 0.0f, safeMargin = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
  };
  Framed _framed;
};

}  // namespace stonewall
