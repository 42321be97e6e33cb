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
//
// Near the arena's walls nobody can come from beyond them, so the camera slides
// towards the middle (the character off centre) until the picture ends no more
// than `_edgeMargin` past the walkable ground `_arenaMin`..`_arenaMax` (x, z),
// as far as it can while the part of that circle inside the arena stays in view
// and the character within `_characterBox` of the picture's middle. A landscape
// picture is short, and keeps the character in its middle.
class ThreatFraming : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

  float ViewRadius() const { return _viewRadius; }

  // How the following camera looks: its rotation, vertical field of view in
  // degrees, picture shape (width over height) and the safe share of the edges.
  struct Lens {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFov = 60.0f;
    float aspect = 1.0f;
    float safeMargin = 0.0f;
  };
  // The walkable ground as two corners in (x, z), how far past it the picture may
  // reach, and the share of the picture's half-size round its middle that the
  // character keeps to.
  struct Arena {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    float edgeMargin = 0.0f;
    float characterBox = 1.0f;
    bool Known() const { return max.x > min.x && max.y > min.y; }
  };

  // The framing distance that keeps the ground circle of `radius` round the target
  // inside the safe part of a picture of `aspect` (width over height), seen along
  // `rotation` with a vertical field of view of `verticalFov` degrees.
  static float RequiredDistance(float radius, float verticalFov, float aspect, const glm::quat& rotation,
                                float safeMargin);
  // Whether the ground circle of `radius` round the target fits that picture from `distance`.
  static bool CircleFits(float radius, float distance, float verticalFov, float aspect, const glm::quat& rotation,
                         float safeMargin);
  // The ground offset (world x, z) from `target` of the point the camera keeps
  // centred from `distance`: zero in open ground, towards the middle near a wall.
  static glm::vec2 ArenaOffset(const glm::vec3& target, float radius, float distance, const Lens& lens,
                               const Arena& arena);

 private:
  engine::Ref<engine::VirtualCamera> _vcam;
  float _viewRadius = 8.0f;   // world units
  float _safeMargin = 0.12f;  // share of the half-width and half-height kept clear
  glm::vec2 _arenaMin{0.0f};  // walkable ground, (x, z); unset: no sliding
  glm::vec2 _arenaMax{0.0f};
  float _edgeMargin = 2.0f;   // world units of picture allowed past the walkable ground
  float _characterBox = 0.3f;  // share of the half-size round the middle the character keeps to
  engine::Ref<engine::CameraFramingTransposer> _transposer;
  // The distance only changes with the lens or the radius: the search runs again
  // only then.
  Lens _lastLens{};
  float _lastRadius = -1.0f;
  float _distance = -1.0f;
};

}  // namespace stonewall
