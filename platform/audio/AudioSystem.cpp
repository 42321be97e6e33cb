#include "platform/audio/AudioSystem.h"

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

AudioSystem& AudioSystem::Current() { return Engine::Current().Module<AudioSystem>(); }

const std::shared_ptr<AudioDevice>& AudioSystem::device() {
  if (!device_) device_ = std::make_shared<HeadlessAudioDevice>();
  return device_;
}

}  // namespace engine
