#pragma once
#include <cstdint>
#include <vector>

#include "platform/content/Asset.h"

namespace engine {

// A sound from the resource store: 16-bit PCM, channels interleaved.
class AudioClip : public Asset {
 public:
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
  float length = 0.0f;  // seconds

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace engine
