#pragma once
#include <vector>

namespace engine {

class CameraBrain;
class Engine;
class VirtualCamera;

// The engine module behind the virtual cameras. Once a frame, in the cameras
// phase (after LateUpdate), it steps every enabled virtual camera, in the order
// they were enabled, then lets every enabled brain drive its camera. Made on
// first use; it hooks itself into the current engine.
class VirtualCameraSystem {
 public:
  VirtualCameraSystem();
  ~VirtualCameraSystem();
  VirtualCameraSystem(const VirtualCameraSystem&) = delete;
  VirtualCameraSystem& operator=(const VirtualCameraSystem&) = delete;

  static VirtualCameraSystem& Current();

  // The enabled camera of highest priority; of equals, the one enabled last. Null when none is enabled.
  VirtualCamera* LiveCamera() const;
  // Enabled cameras, in the order they were enabled.
  const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }

  // Kept up to date by the cameras and brains as they are enabled and disabled.
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

 private:
  void Step();

  Engine* engine_;
  int hookId_;
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
};

}  // namespace engine
