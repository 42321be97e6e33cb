#pragma once
#include <cstdint>
#include <vector>

#include "platform/content/Asset.h"

namespace engine {

// A picture from the resource store: 8-bit RGBA pixels, rows from the top.
class Sprite : public Asset {
 public:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace engine
