#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// A sound source on an object: plays its clip once on its own device channel.
// Switching the source off stops its sound.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;

  void Visit(FieldVisitor& visitor) override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override;

  float volume() const { return volume_; }
  // Clamped to [0, 1]; applies to the sound in progress too.
  void SetVolume(float value);
  bool mute() const { return mute_; }
  void SetMute(bool value);

  // Starts the clip from its beginning (nothing plays without a clip).
  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  void ReleaseChannel();

  float volume_ = 1.0f;
  bool mute_ = false;
  // Opened on the first Play; the device outlives the channel it handed out.
  std::shared_ptr<AudioDevice> device_;
  AudioDevice::Channel channel_ = -1;
};

}  // namespace engine
