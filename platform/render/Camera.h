#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"

namespace engine {

// How a camera starts its part of the frame: filled with its background colour,
// or keeping what earlier cameras drew there and clearing only the depth (a
// camera drawing its shapes over the picture below it).
enum class CameraClearFlags { SolidColor = 0, Depth = 1 };

// A perspective camera looking along its object's forward (+Z) axis, with +Y up.
// Screen points are in pixels from the bottom-left corner of the Screen; their
// z is the distance in front of the camera, in world units. Every enabled
// camera draws, lowest depth first, into its rectangle of the screen.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  // Drawing order: lower first; equal depths in the order they were enabled.
  float depth = 0.0f;
  // The part of the screen it draws into, as fractions of the screen's size:
  // x and y of its lower-left corner, width, height.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

  ~Camera() override;

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera tagged "MainCamera"; failing that the first camera
  // enabled; null when none is.
  static Camera* main();
  // Enabled cameras, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();
  // Enabled cameras in the order they draw.
  static std::vector<Camera*> DrawOrder();
  // The same into the caller's list (kept between frames, so a frame allocates nothing).
  static void DrawOrder(std::vector<Camera*>& out);

  // Its rectangle in pixels of the Screen (x, y of the lower-left corner, width,
  // height), kept inside the screen and at least one pixel wide and high.
  glm::ivec4 pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // To the camera's view space (looking down -Z, as GL expects).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The world point at screen position (x, y) and distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the screen point (pixels; z is ignored).
  Ray ScreenPointToRay(const glm::vec3& screen) const;

 private:
  // The direction through a screen point in the camera's own space, with z = 1.
  glm::vec3 ScreenToCameraDirection(const glm::vec3& screen) const;
};

}  // namespace engine
