#include "platform/audio/HeadlessAudioDevice.h"

#include "platform/content/AudioClip.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Frame times are floats summed in double (3 x 0.1f falls just short of 0.3f);
// like routine waits, a sound ends in the frame that reaches its length.
constexpr double kEndTolerance = 1e-5;
}  // namespace

// Room for every source a busy level has at once.
HeadlessAudioDevice::HeadlessAudioDevice() { slots_.reserve(128); }

AudioDevice::Channel HeadlessAudioDevice::OpenChannel() {
  const Channel channel = nextChannel_++;
  Slot* slot = nullptr;
  for (Slot& candidate : slots_) {
    if (!candidate.open) {
      slot = &candidate;
      break;
    }
  }
  if (!slot) slot = &slots_.emplace_back();
  *slot = Slot{channel, true, ChannelState{}};
  return channel;
}

void HeadlessAudioDevice::CloseChannel(Channel channel) {
  for (Slot& slot : slots_) {
    if (slot.open && slot.channel == channel) slot = Slot{};
  }
}

HeadlessAudioDevice::ChannelState* HeadlessAudioDevice::Find(Channel channel) {
  for (Slot& slot : slots_) {
    if (slot.open && slot.channel == channel) return &slot.state;
  }
  return nullptr;
}

const HeadlessAudioDevice::ChannelState* HeadlessAudioDevice::Find(Channel channel) const {
  return const_cast<HeadlessAudioDevice*>(this)->Find(channel);
}

std::size_t HeadlessAudioDevice::openChannels() const {
  std::size_t open = 0;
  for (const Slot& slot : slots_) open += slot.open ? 1 : 0;
  return open;
}

void HeadlessAudioDevice::Play(Channel channel, std::shared_ptr<const AudioClip> clip, float volume, bool mute) {
  if (ChannelState* state = Find(channel)) *state = ChannelState{std::move(clip), Clock(), volume, mute};
}

void HeadlessAudioDevice::SetVolume(Channel channel, float volume, bool mute) {
  if (ChannelState* state = Find(channel)) {
    state->volume = volume;
    state->mute = mute;
  }
}

void HeadlessAudioDevice::Stop(Channel channel) {
  if (ChannelState* state = Find(channel)) state->clip.reset();
}

bool HeadlessAudioDevice::IsPlaying(Channel channel) const {
  const ChannelState* state = Find(channel);
  if (!state || !state->clip) return false;
  return Clock() - state->startTime + kEndTolerance < state->clip->length;
}

void HeadlessAudioDevice::SetPaused(bool paused) {
  if (paused == pausedAt_.has_value()) return;
  if (paused) {
    pausedAt_ = Time::timeAsDouble;
  } else {
    pausedTotal_ += Time::timeAsDouble - *pausedAt_;
    pausedAt_.reset();
  }
}

double HeadlessAudioDevice::Clock() const { return pausedAt_.value_or(Time::timeAsDouble) - pausedTotal_; }

float HeadlessAudioDevice::AudibleVolume(Channel channel) const {
  const ChannelState* state = Find(channel);
  if (!state || state->mute) return 0.0f;
  return state->volume;
}

}  // namespace engine
