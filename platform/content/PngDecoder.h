#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/content/Sprite.h"

namespace engine {

// The largest picture side the game takes: bigger ones are refused before any
// memory is set aside for them.
constexpr int kMaxPictureSide = 4096;

struct PngSize {
  int width = 0;
  int height = 0;
};

// Checks a PNG file's bytes without decoding its pixels: the signature, a sound
// header with a size of 1 to kMaxPictureSide pixels a side, every chunk whole
// and matching its checksum, a palette where one is needed, image data, and the
// end chunk. Throws std::runtime_error naming the fault.
PngSize InspectPng(std::span<const std::uint8_t> bytes);

// The PNG's pixels as 8-bit RGBA, rows from the top, whatever its colour type
// and depth. Throws std::runtime_error naming the fault; never decodes a file
// that InspectPng refuses.
std::vector<std::uint8_t> DecodePngPixels(std::span<const std::uint8_t> bytes, PngSize& size);

// Fills a sprite with the size and pixels of a PNG file's bytes.
void DecodePng(std::span<const std::uint8_t> bytes, Sprite& sprite);

}  // namespace engine
