#pragma once
#include <cstdint>
#include <span>

#include "platform/content/Sprite.h"

namespace engine {

// Fills a sprite with the RGBA pixels of a PNG file's bytes. Throws std::runtime_error naming the fault.
void DecodePng(std::span<const std::uint8_t> bytes, Sprite& sprite);

}  // namespace engine
