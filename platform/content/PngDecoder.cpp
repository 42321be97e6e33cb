/*
 * Checks a PNG's structure first and only then hands the bytes to libpng for its pixels. DecodePng
 * goes through DecodePngPixels, which goes through InspectPng, so a picture that fails the checks
 * is not decoded. The inspection walks the chunks from the signature to the end chunk and passes
 * the header to CheckHeader, which bounds the size that later decides how much memory the pixels
 * take. Nothing is kept between calls.
 */
#include "platform/content/PngDecoder.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type, checksum
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

// The caller guarantees four readable bytes. The bytes 00 00 01 00 give 256, whatever the byte
// order of the machine.
std::uint32_t ReadBigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

bool IsChunkType(const std::uint8_t* type) {
  for (int i = 0; i < 4; ++i) {
    const bool letter = (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
    if (!letter) return false;
  }
  return true;
}

// PNG allows these bit depths for each colour type (grey, RGB, palette, grey+alpha, RGBA).
bool IsDepthOfColourType(int depth, int colourType) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Needs the 13 data bytes of the header chunk: width and height in four bytes each, then depth,
// colour type, compression, filter and interlace. size is written only once every check has
// passed.
void CheckHeader(const std::uint8_t* data, PngSize& size, int& colourType) {
  const std::uint32_t width = ReadBigEndian(data);
  const std::uint32_t height = ReadBigEndian(data + 4);
  const int depth = data[8];
  colourType = data[9];
  if (width == 0 || height == 0) throw std::runtime_error("the header gives an empty picture");
  // Compared while still unsigned, so a side such as 0x80000000 is refused here and the casts to
  // int below cannot overflow.
  if (width > static_cast<std::uint32_t>(kMaxPictureSide) || height > static_cast<std::uint32_t>(kMaxPictureSide)) {
    throw std::runtime_error("the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                             " pixels, larger than the " + std::to_string(kMaxPictureSide) + " a side the game takes");
  }
  if (!IsDepthOfColourType(depth, colourType)) {
    throw std::runtime_error("the header gives colour type " + std::to_string(colourType) + " with bit depth " +
                             std::to_string(depth) + ", which PNG does not have");
  }
  if (data[10] != 0 || data[11] != 0 || data[12] > 1) {
    throw std::runtime_error("the header names an unknown compression, filter or interlace method");
  }
  size.width = static_cast<int>(width);
  size.height = static_cast<int>(height);
}

}  // namespace

PngSize InspectPng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    throw std::runtime_error("not a PNG file (its first bytes are not the PNG signature)");
  }
  PngSize size;
  int colourType = -1;
  bool palette = false, imageData = false;
  std::size_t at = sizeof kSignature;
  while (true) {
    // at never passes the end of the file, so the subtraction cannot wrap. The 12 bytes checked
    // for here make the length and type readable even in a chunk without data.
    if (bytes.size() - at < kChunkOverhead) {
      throw std::runtime_error("the file ends at byte " + std::to_string(bytes.size()) + " before its end chunk");
    }
    const std::uint32_t length = ReadBigEndian(bytes.data() + at);
    const std::uint8_t* type = bytes.data() + at + 4;
    const std::string where = " at byte " + std::to_string(at);
    if (!IsChunkType(type)) throw std::runtime_error("no chunk type" + where + " (damaged or cut short)");
    const std::string name(reinterpret_cast<const char*>(type), 4);
    // The length is compared with what is left rather than added to at, so a huge value cannot
    // overflow. In a file of 40 bytes, a chunk at byte 8 may hold at most 40 - 8 - 12 = 20.
    if (length > kMaxChunkLength || length > bytes.size() - at - kChunkOverhead) {
      throw std::runtime_error("chunk " + name + where + " runs past the end of the file");
    }
    const std::uint8_t* data = type + 4;
    const std::uint32_t stored = ReadBigEndian(data + length);
    // The checksum covers the type and the data but not the length field, hence the 4 added. The
    // length check above must come first, as it keeps both this read and the stored checksum
    // inside the file.
    if (crc32(crc32(0L, Z_NULL, 0), type, length + 4) != stored) {
      throw std::runtime_error("chunk " + name + where + " is damaged (its checksum does not match)");
    }
    // at grows by at least 12 each round, so this holds for the first chunk alone. Comparing it
    // with the name catches a missing header and a repeated one in a single test.
    const bool first = at == sizeof kSignature;
    if (first != (name == "IHDR")) throw std::runtime_error(first ? "the file does not start with its header chunk" :
                                                                   "a second header chunk" + where);
    if (name == "IHDR") {
      if (length != 13) throw std::runtime_error("the header chunk holds " + std::to_string(length) + " bytes, not 13");
      CheckHeader(data, size, colourType);
    } else if (name == "PLTE") {
      palette = true;
    } else if (name == "IDAT") {
      if (colourType == 3 && !palette) throw std::runtime_error("the picture uses a palette but has none before its data");
      imageData = true;
    } else if (name == "IEND") {
      if (!imageData) throw std::runtime_error("the file has no image data");
      return size;
    } else if (!(type[0] & 0x20)) {
      throw std::runtime_error("chunk " + name + where + " is needed to show the picture but unknown");
    }
    // A header chunk at byte 8 with 13 data bytes puts the next chunk at 8 + 12 + 13 = 33.
    at += kChunkOverhead + length;
  }
}

std::vector<std::uint8_t> DecodePngPixels(std::span<const std::uint8_t> bytes, PngSize& size) {
  size = InspectPng(bytes);
  png_image image;
  // libpng expects the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read the PNG: " + message);
  }
  // Checked again on what the decoder read, before the pixels get their memory.
  if (image.width != static_cast<png_uint_32>(size.width) || image.height != static_cast<png_uint_32>(size.height)) {
    png_image_free(&image);
    throw std::runtime_error("the decoder reads another size than the header gives");
  }
  // Set after the header is read, because that call stores the file's own format here.
  // PNG_IMAGE_SIZE depends on it: a 4096x4096 picture takes 4096 * 4096 * 4 = 67108864 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot decode the PNG: " + message);
  }
  return pixels;
}

void DecodePng(std::span<const std::uint8_t> bytes, Sprite& sprite) {
  PngSize size;
  // Decoding comes before any change to the sprite, so a file that throws leaves it as it was.
  std::vector<std::uint8_t> pixels = DecodePngPixels(bytes, size);
  sprite.width = size.width;
  sprite.height = size.height;
  sprite.SetPixels(std::move(pixels));
}

}  // namespace engine
