#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace engine {

class SdlWindow;

// The engine module that holds the audio device. The app chooses the device at
// start-up; until one is set, the headless device is used.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();

  // Sources that already hold a channel keep the device they got it from,
  // so set the device before anything plays. A paused system pauses it too.
  void SetDevice(std::shared_ptr<AudioDevice> device);
  const std::shared_ptr<AudioDevice>& device();

  // For a run with a window: plays through the sound card (SDL2_mixer) from now
  // on. When no sound device opens, says so in one warning line and stays on
  // the silent headless device. True when the sound card is used.
  // With a window, every sound holds while it is in the background. The window
  // must stay open while it is followed: the renderer's window does, as the
  // renderer module is made before this one and so goes after it; otherwise
  // call StopFollowingWindow first.
  bool UseSdlAudio(SdlWindow* followFocusOf = nullptr);
  void StopFollowingWindow();

  // Holds (or lets go on with) every sound of the device.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  class FocusListener;

  std::shared_ptr<AudioDevice> device_;
  std::unique_ptr<FocusListener> focusListener_;
  SdlWindow* followedWindow_ = nullptr;
  bool paused_ = false;
};

}  // namespace engine
