/*
 * Imitates a sound card by comparing game time with each clip's length; no samples are touched.
 * Channels live in a map whose nodes are recycled through a spare list, and a clock that leaves
 * out paused time decides when a sound has ended.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include "platform/content/AudioClip.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Frame times are floats summed in double (3 x 0.1f falls just short of 0.3f);
// like routine waits, a sound ends in the frame that reaches its length.
constexpr double kEndTolerance = 1e-5;
}  // namespace

constexpr int kSpareChannels = 64;

HeadlessAudioDevice::HeadlessAudioDevice() {
  channels_.reserve(kSpareChannels);
  spare_.reserve(kSpareChannels);
  for (int i = 0; i < kSpareChannels; ++i) {
    // The negative keys are placeholders, each extracted at once; OpenChannel gives the node its
    // real key.
    channels_.emplace(-1 - i, ChannelState{});
    spare_.push_back(channels_.extract(-1 - i));
  }
}

AudioDevice::Channel HeadlessAudioDevice::OpenChannel() {
  // Numbers are not reused, so a stale one finds no channel instead of somebody else's.
  const Channel channel = nextChannel_++;
  if (spare_.empty()) {
    channels_.emplace(channel, ChannelState{});
    return channel;
  }
  Channels::node_type entry = std::move(spare_.back());
  spare_.pop_back();
  entry.key() = channel;
  entry.mapped() = ChannelState{};
  channels_.insert(std::move(entry));
  return channel;
}

void HeadlessAudioDevice::CloseChannel(Channel channel) {
  Channels::node_type entry = channels_.extract(channel);
  if (entry.empty()) return;
  entry.mapped() = ChannelState{};
  // Stops at the reserved capacity so that push_back never reallocates; a surplus node is simply
  // freed.
  if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(entry));
}

void HeadlessAudioDevice::Play(Channel channel, std::shared_ptr<const AudioClip> clip, float volume, bool mute) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  it->second = ChannelState{std::move(clip), Clock(), volume, mute};
}

void HeadlessAudioDevice::SetVolume(Channel channel, float volume, bool mute) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  it->second.volume = volume;
  it->second.mute = mute;
}

void HeadlessAudioDevice::Stop(Channel channel) {
  auto it = channels_.find(channel);
  if (it != channels_.end()) it->second.clip.reset();
}

bool HeadlessAudioDevice::IsPlaying(Channel channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end() || !it->second.clip) return false;
  return Clock() - it->second.startTime + kEndTolerance < it->second.clip->length;
}

void HeadlessAudioDevice::SetPaused(bool paused) {
  // A repeated pause would otherwise move pausedAt_ forward and lose time already spent paused.
  if (paused == pausedAt_.has_value()) return;
  if (paused) {
    pausedAt_ = Time::timeAsDouble;
  } else {
    // Paused at 10 and resumed at 14, the total becomes 4 and the clock goes on from 14 - 4 = 10.
    pausedTotal_ += Time::timeAsDouble - *pausedAt_;
    pausedAt_.reset();
  }
}

double HeadlessAudioDevice::Clock() const { return pausedAt_.value_or(Time::timeAsDouble) - pausedTotal_; }

float HeadlessAudioDevice::AudibleVolume(Channel channel) const {
  auto it = channels_.find(channel);
  // Reports the volume setting whether or not a sound is playing.
  if (it == channels_.end() || it->second.mute) return 0.0f;
  return it->second.volume;
}

}  // namespace engine
