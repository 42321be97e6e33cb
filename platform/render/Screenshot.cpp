/*
 * Writes a frame's pixels to a PNG through stb, after checking that the buffer fits the stated
 * size.
 */
#include "platform/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/FramePixels.h"

namespace engine {

bool WritePng(const std::string& path, const FramePixels& pixels) {
  // stb is given no buffer length, so a short buffer would be read past its end. Widening before
  // multiplying avoids int overflow; 540 by 960 needs 1,555,200 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgb.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 3) {
    Log::Error("screenshot: no picture to write to " + path);
    return false;
  }
  // The last argument is the bytes per row: rows are packed without padding.
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3)) {
    Log::Error("screenshot: could not write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
