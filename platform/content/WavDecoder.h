#pragma once
#include <cstdint>
#include <span>

#include "platform/content/AudioClip.h"

namespace engine {

// Fills a clip from the bytes of a RIFF/WAVE file holding 16-bit PCM, mono or
// stereo (plain or extensible format). Throws std::runtime_error naming the fault.
void DecodeWav(std::span<const std::uint8_t> bytes, AudioClip& clip);

}  // namespace engine
