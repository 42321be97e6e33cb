#include "platform/content/PngDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

void DecodePng(std::span<const std::uint8_t> bytes, Sprite& sprite) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) throw std::runtime_error("not a PNG file");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw std::runtime_error("file too large");
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) throw std::runtime_error(std::string("cannot decode PNG: ") + stbi_failure_reason());
  sprite.width = width;
  sprite.height = height;
  sprite.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
}

}  // namespace engine
