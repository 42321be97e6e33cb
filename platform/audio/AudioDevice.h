#pragma once
#include <memory>

namespace engine {

class AudioClip;

// Where sounds are played: one channel per sound source, each playing at most
// one clip at a time (the SDL mixer's model). Implementations: the headless
// device (no sound card) and the mixer device.
class AudioDevice {
 public:
  using Channel = int;

  virtual ~AudioDevice() = default;

  // Reserves a channel for one source until it is closed.
  virtual Channel OpenChannel() = 0;
  virtual void CloseChannel(Channel channel) = 0;

  // Starts the clip from its beginning, cutting off whatever the channel played.
  // The device keeps the clip alive while it plays.
  virtual void Play(Channel channel, std::shared_ptr<const AudioClip> clip, float volume, bool mute) = 0;
  // Applies to the sound in progress and to later ones.
  virtual void SetVolume(Channel channel, float volume, bool mute) = 0;
  virtual void Stop(Channel channel) = 0;
  virtual bool IsPlaying(Channel channel) const = 0;
  // Holds every sound where it is (the app is in the background); a sound
  // started while paused waits too. Paused sounds still count as playing.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
