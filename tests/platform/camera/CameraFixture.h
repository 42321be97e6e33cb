/*
 * Gives camera tests a small world of their own: an engine, a scene and a main camera with a
 * brain. Tests add objects and virtual cameras through the helpers, step time with Frame, and read
 * the result from the main camera. Nothing reaches the main camera until a frame has run.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace engine::cameratest {

// An engine of its own, frames of a fixed 0.05 s, a portrait screen, and a main
// camera with a brain.
class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  CameraFixture() : engine(Engine::Settings{kFrame, 16}), scene(engine.scenes().CreateScene("Cameras")) {
    // The screen size is static, not part of the engine, so each fixture sets it again; the tests
    // rely on its centre being (270, 480).
    Screen::width = 540;
    Screen::height = 960;
    GameObject& main = Object("Main Camera");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<Camera>();
    brain = &main.AddComponent<CameraBrain>();
  }

  GameObject& Object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
    GameObject& object = GameObject::Create(name, &scene);
    object.transform().SetPosition(position);
    return object;
  }
  // A virtual camera placed and turned (Euler degrees) as a scene would.
  VirtualCamera& VCam(const std::string& name, int priority, const glm::vec3& position = glm::vec3(0.0f),
                      const glm::vec3& euler = glm::vec3(0.0f), float fieldOfView = 60.0f) {
    GameObject& object = Object(name, position);
    object.transform().SetLocalEulerAngles(euler);
    VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
    vcam.priority = priority;
    vcam.fieldOfView = fieldOfView;
    return vcam;
  }

  void Frame() { engine.Tick(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  glm::vec3 MainPosition() const { return camera->transform().position(); }
  glm::quat MainRotation() const { return camera->transform().rotation(); }
  // Degrees between two rotations.
  static float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The absolute value is needed because q and -q are the same rotation, and the min because
    // rounding can push the dot product past 1, where acos gives NaN. A dot of 0.9239 is 22.5
    // degrees, doubled to 45.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
  }

  // Declared before the scene, which is a reference taken from this engine during construction.
  Engine engine;
  Scene& scene;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

}  // namespace engine::cameratest
