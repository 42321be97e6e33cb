#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

// The sound card, through SDL2_mixer: one mixer channel per sound source. Each
// clip is converted once to the device's format and kept while the clip lives.
// Volume 0..1 maps onto the mixer's 0..128; a muted channel plays at 0.
class SdlMixerAudioDevice : public AudioDevice {
 public:
  // Opens the default sound output (SDL_AUDIODRIVER names the driver). Null, with
  // the reason in `error`, when no device opens. Only one can be open at a time.
  static std::shared_ptr<SdlMixerAudioDevice> Open(std::string* error = nullptr);
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  Channel OpenChannel() override;
  void CloseChannel(Channel channel) override;
  void Play(Channel channel, std::shared_ptr<const AudioClip> clip, float volume, bool mute) override;
  void SetVolume(Channel channel, float volume, bool mute) override;
  void Stop(Channel channel) override;
  bool IsPlaying(Channel channel) const override;
  void SetPaused(bool paused) override;

  // What the device opened with: frames per second and interleaved channels of
  // signed 16-bit samples in the machine's byte order.
  int sampleRate() const;
  int outputChannels() const;
  // The mixer's volume of a channel as a fraction of its maximum (0 when muted).
  float AudibleVolume(Channel channel) const;
  // Clips converted and kept for playing again.
  std::size_t cachedClips() const;

 private:
  struct State;
  explicit SdlMixerAudioDevice(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace engine
