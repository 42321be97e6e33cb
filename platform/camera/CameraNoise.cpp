/*
 * Shakes a camera pose with six Perlin channels, each holding its own y and z in the noise field
 * while x runs with time. Apply renews the channels if the seed changed, moves `time_` on, then
 * offsets position and rotation. The offset methods read that same state and return zero before
 * the first Apply.
 */
#include "platform/camera/CameraNoise.h"

#include <cmath>

#include "platform/camera/PerlinNoise.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/random/RandomGenerator.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraNoise)

void CameraNoise::Visit(FieldVisitor& visitor) {
  visitor.Field("amplitudeGain", amplitudeGain);
  visitor.Field("frequencyGain", frequencyGain);
  visitor.Field("positionAmplitude", positionAmplitude);
  visitor.Field("rotationAmplitude", rotationAmplitude);
  visitor.Field("frequency", frequency);
  visitor.Field("seed", seed);
}

void CameraNoise::RefreshChannels() {
  if (channelsReady_ && channelSeed_ == seed) return;
  // The seed places every channel in its own stretch of the noise field, so
  // the channels move independently and each seed shakes differently.
  RandomGenerator generator(seed);
  for (glm::vec2& channel : channels_) channel = {generator.Range(0.0f, 256.0f), generator.Range(0.0f, 256.0f)};
  channelSeed_ = seed;
  channelsReady_ = true;
}

// With frequency 5 and `time_` at 60, x is 300 wrapped to 44.
float CameraNoise::Channel(int index) const {
  // The field repeats every 256 cells: wrapping keeps float precision over long runs.
  const float x = static_cast<float>(std::fmod(time_ * frequency, 256.0));
  const glm::vec2 at = channels_[static_cast<std::size_t>(index)];
  return PerlinNoise(x, at.x, at.y, seed);
}

glm::vec3 CameraNoise::PositionOffset() const {
  if (!channelsReady_) return glm::vec3(0.0f);
  return glm::vec3(Channel(0), Channel(1), Channel(2)) * positionAmplitude * amplitudeGain;
}

glm::vec3 CameraNoise::RotationOffset() const {
  if (!channelsReady_) return glm::vec3(0.0f);
  return glm::vec3(Channel(3), Channel(4), Channel(5)) * rotationAmplitude * amplitudeGain;
}

void CameraNoise::Apply(CameraPose& pose, float deltaTime) {
  RefreshChannels();
  time_ += static_cast<double>(deltaTime) * frequencyGain;
  // The clock has already moved on, so the noise keeps running while the gain is 0.
  if (amplitudeGain == 0.0f) return;
  // Must come before the rotation is shaken, so that the offset follows the unshaken axes.
  pose.position += pose.rotation * PositionOffset();
  pose.rotation = glm::normalize(pose.rotation * EulerToQuat(RotationOffset()));
}

}  // namespace engine
