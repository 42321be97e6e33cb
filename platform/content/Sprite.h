#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/content/Asset.h"

namespace engine {

// A picture: its size and its 8-bit RGBA pixels, rows from the top.
//
// A picture made in memory is given its pixels at once (SetPixels). One from a
// file knows its size from the file's header but decodes its pixels only when
// something asks for them (Pixels), and lets them go again once they live
// elsewhere, on the GPU say (ReleasePixels): the file gives them again if they
// are asked for later. Nothing a headless run does decodes a picture.
class Sprite : public Asset {
 public:
  // Gives width * height * 4 bytes, or throws std::exception naming the fault.
  using PixelSource = std::function<std::vector<std::uint8_t>()>;

  int width = 0;
  int height = 0;

  void SetPixels(std::vector<std::uint8_t> rgba);
  // Forgets the pixels in memory; Pixels() asks the source for them.
  void SetPixelSource(PixelSource source);

  // The pixels, decoded from the source on first use. Empty when the sprite has
  // none, or when the source failed (pixelFault() says why; it is not asked again).
  // Decoding and releasing change where the picture is held, not what it is: a
  // const sprite does both.
  std::span<const std::uint8_t> Pixels() const;
  // Frees the pixels in memory when the source can give them again.
  void ReleasePixels() const;
  bool holdsPixels() const { return !pixels_.empty(); }
  const std::string& pixelFault() const { return pixelFault_; }

 private:
  PixelSource source_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::string pixelFault_;
};

}  // namespace engine
