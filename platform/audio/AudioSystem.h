#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace engine {

// The engine module that holds the audio device. The app chooses the device at
// start-up; until one is set, the headless device is used.
class AudioSystem {
 public:
  static AudioSystem& Current();

  // Sources that already hold a channel keep the device they got it from,
  // so set the device before anything plays.
  void SetDevice(std::shared_ptr<AudioDevice> device) { device_ = std::move(device); }
  const std::shared_ptr<AudioDevice>& device();

 private:
  std::shared_ptr<AudioDevice> device_;
};

}  // namespace engine
