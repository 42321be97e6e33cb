/*
 * Keeps the enabled virtual cameras and brains in lists and steps them from one engine phase hook.
 * Cameras and brains add themselves in OnEnable and leave in OnDisable. The lists hold plain
 * pointers and own nothing.
 */
#include "platform/camera/VirtualCameraSystem.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

VirtualCameraSystem::VirtualCameraSystem()
    : engine_(&Engine::Current()), hookId_(engine_->AddPhaseHook(FramePhase::Cameras, [this] { Step(); })) {}

// The hook captures `this`, so it must not outlive the system.
VirtualCameraSystem::~VirtualCameraSystem() { engine_->RemovePhaseHook(hookId_); }

VirtualCameraSystem& VirtualCameraSystem::Current() { return Engine::Current().Module<VirtualCameraSystem>(); }

VirtualCamera* VirtualCameraSystem::LiveCamera() const {
  VirtualCamera* live = nullptr;
  for (VirtualCamera* camera : cameras_) {
    // `>=` lets a later camera win a tie: priorities 10, 20, 20 pick the third.
    if (!live || camera->priority >= live->priority) live = camera;
  }
  return live;
}

void VirtualCameraSystem::Add(VirtualCamera& camera) {
  // Removing first prevents a double entry and moves a camera added again to the end, where it
  // wins ties.
  Remove(camera);
  cameras_.push_back(&camera);
}

void VirtualCameraSystem::Remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

void VirtualCameraSystem::Add(CameraBrain& brain) {
  Remove(brain);
  brains_.push_back(&brain);
}

void VirtualCameraSystem::Remove(CameraBrain& brain) { std::erase(brains_, &brain); }

void VirtualCameraSystem::Step() {
  // Every camera first, so that a brain blends between poses of this frame.
  const float deltaTime = Time::deltaTime;
  for (VirtualCamera* camera : cameras_) camera->UpdateCameraState(deltaTime);
  for (CameraBrain* brain : brains_) brain->UpdateCamera(deltaTime);
}

}  // namespace engine
