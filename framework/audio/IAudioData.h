#pragma once

namespace engine {
class AudioSource;
}

namespace korva {

// A sound as data: writes its settings into a sound source.
class IAudioData {
 public:
  virtual ~IAudioData() = default;
  virtual void ApplyTo(engine::AudioSource& source) const = 0;
};

}  // namespace korva
