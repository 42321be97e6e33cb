#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// An audio device without a sound card: a sound "plays" for its clip's length
// of game time, so headless runs see the same busy and free sources as a real one.
// Its clock stands still while paused, as a real device's sounds do.
class HeadlessAudioDevice : public AudioDevice {
 public:
  HeadlessAudioDevice();
  Channel OpenChannel() override;
  void CloseChannel(Channel channel) override;
  void Play(Channel channel, std::shared_ptr<const AudioClip> clip, float volume, bool mute) override;
  void SetVolume(Channel channel, float volume, bool mute) override;
  void Stop(Channel channel) override;
  bool IsPlaying(Channel channel) const override;
  void SetPaused(bool paused) override;

  // What a channel would be heard at (0 when muted); for tests.
  float AudibleVolume(Channel channel) const;
  std::size_t openChannels() const { return channels_.size(); }
  bool paused() const { return pausedAt_.has_value(); }

 private:
  struct ChannelState {
    std::shared_ptr<const AudioClip> clip;
    double startTime = 0.0;  // on the device's clock
    float volume = 1.0f;
    bool mute = false;
  };
  // Game time less the time spent paused.
  double Clock() const;

  using Channels = std::unordered_map<Channel, ChannelState>;
  Channels channels_;
  // Entries of closed channels (and a few made up front), reused by the next ones
  // opened, so that opening a channel in the middle of play takes no memory.
  std::vector<Channels::node_type> spare_;
  Channel nextChannel_ = 0;
  std::optional<double> pausedAt_;  // game time of the pause
  double pausedTotal_ = 0.0;
};

}  // namespace engine
