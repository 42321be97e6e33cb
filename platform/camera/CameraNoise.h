#pragma once
#include <array>
#include <glm/glm.hpp>

#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"

namespace engine {

// Perlin shake of a virtual camera, on the virtual camera's object. Each of the
// six channels (position along the camera's right, up and forward; pitch, yaw
// and roll) follows its own smooth noise. The shake never leaves
// amplitude × amplitudeGain on any channel and is the same run after run for a seed.
class CameraNoise : public Component {
 public:
  float amplitudeGain = 1.0f;  // 0 stills the camera
  float frequencyGain = 1.0f;  // scales how fast the noise moves on
  glm::vec3 positionAmplitude{0.1f, 0.1f, 0.1f};  // world units at gain 1
  glm::vec3 rotationAmplitude{1.0f, 1.0f, 0.0f};  // degrees about x, y, z at gain 1
  float frequency = 5.0f;  // noise cells passed per second at gain 1
  int seed = 0;

  void Visit(FieldVisitor& visitor) override;

  // Moves the noise on by deltaTime and shakes the pose by its current value.
  void Apply(CameraPose& pose, float deltaTime);

  // This moment's offsets: position in the camera's own axes, rotation in Euler degrees.
  glm::vec3 PositionOffset() const;
  glm::vec3 RotationOffset() const;

 private:
  float Channel(int index) const;
  void RefreshChannels();

  double time_ = 0.0;
  int channelSeed_ = 0;
  bool channelsReady_ = false;
  std::array<glm::vec2, 6> channels_{};  // where each channel samples the noise field
};

}  // namespace engine
