/*
 * Plays one clip on a device channel that is opened at the first Play and kept until the source is
 * destroyed. Volume and mute live in the source, so they can be set before any channel exists, and
 * Play hands them over.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/content/AudioClip.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() { ReleaseChannel(); }

void AudioSource::Visit(FieldVisitor& visitor) {
  visitor.Field("clip", clip);
  visitor.Field("volume", volume_);
  visitor.Field("mute", mute_);
}

void AudioSource::OnDestroy() { ReleaseChannel(); }

// Runs from both OnDestroy and the destructor; clearing device_ makes the second run harmless.
void AudioSource::ReleaseChannel() {
  if (!device_) return;
  device_->CloseChannel(channel_);
  device_.reset();
  channel_ = -1;
}

void AudioSource::SetVolume(float value) {
  volume_ = std::clamp(value, 0.0f, 1.0f);
  if (device_) device_->SetVolume(channel_, volume_, mute_);
}

void AudioSource::SetMute(bool value) {
  mute_ = value;
  if (device_) device_->SetVolume(channel_, volume_, mute_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source");
    return;
  }
  if (!clip) {
    // Without a clip, a sound still running from an earlier one is cut off.
    Stop();
    return;
  }
  if (!device_) {
    // The source shares ownership of this device, so a later SetDevice does not move it.
    device_ = AudioSystem::Current().device();
    channel_ = device_->OpenChannel();
  }
  device_->Play(channel_, clip, volume_, mute_);
}

void AudioSource::Stop() {
  if (device_) device_->Stop(channel_);
}

bool AudioSource::isPlaying() const { return device_ && device_->IsPlaying(channel_); }

}  // namespace engine
