/*
 * Holds the one audio device that sources fetch at their first Play, and pauses it as the followed
 * window loses focus or is hidden. Window events reach FocusListener, which calls SetPaused, which
 * passes the state on to the device. The pause state is kept here too, so it survives a change of
 * device.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/app/Window.h"
#include "platform/app/WindowListener.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

// Sound stops with the game's focus or while the window is minimised or hidden,
// and comes back when it has both again, as on a phone.
class AudioSystem::FocusListener : public WindowListener {
 public:
  explicit FocusListener(AudioSystem& system) : system_(system) {}
  void OnFocusChanged(bool hasFocus) override {
    hasFocus_ = hasFocus;
    // Both flags must be true for sound: a window that gains focus while still minimised stays
    // paused.
    system_.SetPaused(!hasFocus_ || !shown_);
  }
  void OnShownChanged(bool shown) override {
    shown_ = shown;
    system_.SetPaused(!hasFocus_ || !shown_);
  }

 private:
  AudioSystem& system_;
  bool hasFocus_ = true;
  bool shown_ = true;
};

// Defined here because the unique_ptr member needs the complete FocusListener.
AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { StopFollowingWindow(); }

AudioSystem& AudioSystem::Current() { return Engine::Current().Module<AudioSystem>(); }

void AudioSystem::SetDevice(std::shared_ptr<AudioDevice> device) {
  device_ = std::move(device);
  // A device starts unpaused, so a pause already in force has to be repeated to it.
  if (device_ && paused_) device_->SetPaused(true);
}

const std::shared_ptr<AudioDevice>& AudioSystem::device() {
  if (!device_) SetDevice(std::make_shared<HeadlessAudioDevice>());
  return device_;
}

bool AudioSystem::UseSdlAudio(SdlWindow* followFocusOf) {
  // Drops the earlier listener first, so repeated calls never leave two attached, and a call with
  // null ends the following.
  StopFollowingWindow();
  if (followFocusOf) {
    focusListener_ = std::make_unique<FocusListener>(*this);
    followFocusOf->AddListener(*focusListener_);
    followedWindow_ = followFocusOf;
  }
  // The mixer opens once per process; a second call keeps the device in use.
  if (dynamic_cast<SdlMixerAudioDevice*>(device_.get())) return true;

  std::string reason;
  if (auto sdl = SdlMixerAudioDevice::Open(&reason)) {
    SetDevice(std::move(sdl));
    return true;
  }
  Log::Warning("audio: no sound device opens (" + reason + "); the game goes on without sound");
  // A headless device already in use is kept, along with the channels sources hold on it.
  if (!dynamic_cast<HeadlessAudioDevice*>(device_.get())) SetDevice(std::make_shared<HeadlessAudioDevice>());
  return false;
}

void AudioSystem::StopFollowingWindow() {
  if (followedWindow_ && focusListener_) followedWindow_->RemoveListener(*focusListener_);
  followedWindow_ = nullptr;
  focusListener_.reset();
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) device_->SetPaused(paused);
}

}  // namespace engine
