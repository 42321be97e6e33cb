/*
 * Walks the chunks of a RIFF/WAVE file in order and copies the first data chunk into the clip. The
 * format chunk must come before it, since its channel count sets the frame size. Other chunks are
 * skipped. Faults in the file are thrown before the clip is touched.
 */
#include "platform/content/WavDecoder.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  // Low byte first: 0x34 0x12 gives 0x1234. The caller must have checked that both bytes exist.
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

void DecodeWav(std::span<const std::uint8_t> bytes, AudioClip& clip) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    throw std::runtime_error("not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  std::uint16_t channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas body
    // + size could where std::size_t is 32 bits.
    if (size > bytes.size() - body) throw std::runtime_error("chunk runs past the end of the file");
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16) throw std::runtime_error("format chunk too short");
      std::uint16_t format = U16(bytes, body);
      // The sub-format sits at bytes 24 and 25 of the chunk, hence the minimum of 26.
      if (format == kFormatExtensible && size >= 26) format = U16(bytes, body + 24);  // the sub-format's first two bytes
      if (format != kFormatPcm) throw std::runtime_error("not PCM (format " + std::to_string(format) + ")");
      channels = U16(bytes, body + 2);
      rate = U32(bytes, body + 4);
      bits = U16(bytes, body + 14);
      if (bits != 16) throw std::runtime_error(std::to_string(bits) + "-bit samples (only 16-bit PCM is read)");
      if (channels != 1 && channels != 2) throw std::runtime_error(std::to_string(channels) + " channels (mono or stereo only)");
      if (rate == 0) throw std::runtime_error("sample rate of 0");
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      if (!haveFormat) throw std::runtime_error("data chunk before the format chunk");
      const std::size_t frameBytes = 2u * channels;
      // Dividing first drops a trailing partial frame: 10 bytes of stereo at 4 bytes a frame give
      // 2 frames, so 4 samples.
      const std::size_t count = size / frameBytes * channels;
      clip.sampleRate = static_cast<int>(rate);
      clip.channels = channels;
      clip.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
      clip.length = static_cast<float>(static_cast<double>(clip.frames()) / rate);
      return;
    }
    // A chunk of 5 bytes moves on by 6. If the padding would lie past the end, the loop simply
    // stops.
    at = body + size + (size & 1u);  // chunks are padded to an even size
  }
  throw std::runtime_error(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
