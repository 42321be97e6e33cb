/*
 * Keeps a sprite's pixels either as bytes handed over or as a source that Pixels() runs on demand.
 * Both setters clear the recorded fault, so a new source gets a fresh try.
 */
#include "platform/content/Sprite.h"

#include <exception>

namespace engine {

void Sprite::SetPixels(std::vector<std::uint8_t> rgba) {
  source_ = nullptr;
  pixels_ = std::move(rgba);
  pixelFault_.clear();
}

void Sprite::SetPixelSource(PixelSource source) {
  source_ = std::move(source);
  std::vector<std::uint8_t>().swap(pixels_);
  pixelFault_.clear();
}

std::span<const std::uint8_t> Sprite::Pixels() const {
  if (pixels_.empty() && source_ && pixelFault_.empty()) {
    try {
      std::vector<std::uint8_t> decoded = source_();
      // A 2x3 picture must decode to 2 * 3 * 4 = 24 bytes; any other size is recorded as a fault
      // and never reaches pixels_.
      const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
      if (decoded.size() != expected) {
        pixelFault_ = "decoded " + std::to_string(decoded.size()) + " bytes of pixels, expected " +
                      std::to_string(expected) + " for " + std::to_string(width) + "x" + std::to_string(height);
      } else {
        pixels_ = std::move(decoded);
      }
    } catch (const std::exception& e) {
      pixelFault_ = e.what();
    }
  }
  // The span only views pixels_, so it must not be used after a release or a setter call.
  return pixels_;
}

void Sprite::ReleasePixels() const {
  // Swapped with an empty vector so that the memory goes, not only the size.
  if (source_) std::vector<std::uint8_t>().swap(pixels_);
}

}  // namespace engine
