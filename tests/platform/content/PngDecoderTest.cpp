/*
 * Checks the PNG decoder on pictures from the game's content and on damaged copies of them. The
 * helpers split a file into chunks, change bytes and, where wanted, mend the checksum, so that a
 * test can aim at one layer: the checksums, the header values, the chunk sequence or the
 * compressed data. DecodeFault turns a decoding attempt into a string, empty for success, which
 * the damage tests compare with what they expect.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/PngDecoder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no failure here, so a wrong path shows up
// only in the checks that follow.
Bytes ContentPicture(const std::string& relative) {
  std::ifstream in(std::filesystem::path(STONEWALL_SOURCE_CONTENT_DIR) / relative, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A three-stripe flag and a large panel: the two pictures whose damaged copies
// once crashed the game.
const char* const kFlag = "Sprites/Flags/tricolour_h_red_white_green.png";
const char* const kPanel = "Sprites/Match/ResultPanel.png";

// PNG stores its integers with the highest byte first. The caller makes sure that four bytes can
// be read from `at`.
std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

// Shifts by 24, 16, 8 and 0, so 4097 is stored as 0, 0, 16, 1.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The checksum PNG chunks carry (CRC-32 over the type and the data).
std::uint32_t ChunkChecksum(const Bytes& bytes, std::size_t from, std::size_t count) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < from + count; ++i) {
    crc ^= bytes[i];
    // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
    // polynomial is applied only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

struct Chunk {
  std::size_t at = 0;  // of its length field
  // Counts the data alone, without the length, type and checksum fields.
  std::uint32_t length = 0;
  std::string type;
  // Four bytes of length and four of type come before the data.
  std::size_t data() const { return at + 8; }
};

std::vector<Chunk> ChunksOf(const Bytes& bytes) {
  std::vector<Chunk> chunks;
  // Starts behind the 8-byte signature. Even a chunk without data takes 12 bytes (length, type and
  // checksum), so the walk ends when fewer are left.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    Chunk chunk{at, ReadBigEndian(bytes, at), std::string(bytes.begin() + at + 4, bytes.begin() + at + 8)};
    chunks.push_back(chunk);
    // The header chunk starts at 8 and holds 13 bytes of data, so the next chunk starts at 8 + 12
    // + 13 = 33, the offset that tests below use for the end of the header.
    at += 12 + chunk.length;
  }
  return chunks;
}

Chunk Find(const Bytes& bytes, const std::string& type) {
  for (const Chunk& chunk : ChunksOf(bytes)) {
    if (chunk.type == type) return chunk;
  }
  // Marks the test as failed without stopping it; the caller goes on with an empty chunk at
  // position 0.
  ADD_FAILURE() << "no " << type << " chunk";
  return {};
}

// Makes a changed chunk's checksum right again, so that only the change is wrong.
void MendChecksum(Bytes& bytes, const Chunk& chunk) {
  // The checksum covers the type and the data but not the length field, so it starts four bytes
  // into the chunk and takes four bytes more than the data.
  PutBigEndian(bytes, chunk.data() + chunk.length, ChunkChecksum(bytes, chunk.at + 4, chunk.length + 4));
}

// What DecodePngPixels makes of the bytes: "" when it decoded them, else its message.
std::string DecodeFault(const Bytes& bytes) {
  PngSize size;
  try {
    const Bytes pixels = DecodePngPixels(bytes, size);
    if (pixels.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4) {
      return "<wrong pixel count>";
    }
    return "";
  } catch (const std::runtime_error& e) {
    // An empty message would look like success, so it gets a marker of its own. Exceptions that
    // are not runtime_error pass through and fail the test.
    return std::string(e.what()).empty() ? "<empty message>" : e.what();
  }
}

TEST(PngDecoderTest, DecodesToRgbaRowsFromTheTopWithTheHeadersSize) {
  const Bytes flag = ContentPicture(kFlag);
  const PngSize inspected = InspectPng(flag);
  PngSize size;
  const Bytes pixels = DecodePngPixels(flag, size);
  EXPECT_EQ(size.width, inspected.width);
  EXPECT_EQ(size.height, inspected.height);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size.width * size.height * 4));
  // Red, white and green stripes from the top, opaque.
  auto at = [&](int y) {
    // Skips y full rows and half a row more, at four bytes a pixel, to reach the middle column.
    const std::size_t i = (static_cast<std::size_t>(y) * size.width + size.width / 2) * 4;
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  };
  // Sixths of the height fall in the middle of each third, away from the stripes' borders: a
  // height of 60 gives rows 10, 30 and 50.
  const std::vector<int> top = at(size.height / 6), middle = at(size.height / 2), bottom = at(size.height * 5 / 6);
  EXPECT_TRUE(top[0] > 150 && top[1] < 80 && top[2] < 80 && top[3] == 255) << "red on top";
  EXPECT_TRUE(middle[0] > 230 && middle[1] == middle[0] && middle[2] == middle[0] && middle[3] == 255) << "white between";
  EXPECT_TRUE(bottom[0] < 80 && bottom[1] > 100 && bottom[2] < 100 && bottom[3] == 255) << "green below";
}

// The checksums are left as they were, so a flip in a chunk's type, data or checksum no longer
// matches. Flips in the signature and in length fields have to be noticed as well.
TEST(PngDecoderTest, EverySingleFlippedByteIsRefusedWithAMessage) {
  // Every byte of the small flag, and the signature and header of the large panel.
  for (const auto& [file, bytesToFlip] : {std::pair<const char*, std::size_t>{kFlag, 0}, {kPanel, 33}}) {
    const Bytes good = ContentPicture(file);
    ASSERT_GT(good.size(), 33u) << file;
    // Zero stands for the whole file; 33 covers the 8-byte signature and the 25-byte header chunk.
    const std::size_t count = bytesToFlip ? bytesToFlip : good.size();
    for (std::size_t at = 0; at < count; ++at) {
      // The masks flip the lowest bit, the highest bit and all eight. None is zero, so the byte
      // really changes each time.
      for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
        Bytes damaged = good;
        damaged[at] ^= mask;
        EXPECT_THROW(InspectPng(damaged), std::runtime_error) << file << " byte " << at << " ^ " << int(mask);
        EXPECT_NE(DecodeFault(damaged), "") << file << " byte " << at << " ^ " << int(mask);
      }
    }
  }
}

TEST(PngDecoderTest, DamagedImageDataWithAMendedChecksumIsDecodedOrRefusedNeverOverrun) {
  // Past the checksum, the decoder itself meets the damage: each case either
  // decodes to the header's size or stops with a message (the sanitizer build
  // checks that nothing is read or written out of bounds on the way).
  const Bytes good = ContentPicture(kFlag);
  const Chunk data = Find(good, "IDAT");
  int refused = 0;
  for (std::size_t at = data.data(); at < data.data() + data.length; ++at) {
    for (const std::uint8_t mask : {0x01, 0xFF}) {
      Bytes damaged = good;
      damaged[at] ^= mask;
      MendChecksum(damaged, data);
      // The header and the checksums are right again here, so the damage can show only when the
      // image data is decoded.
      ASSERT_NO_THROW(InspectPng(damaged));
      const std::string fault = DecodeFault(damaged);
      EXPECT_NE(fault, "<wrong pixel count>");
      EXPECT_NE(fault, "<empty message>");
      // Some changes may still decode to a full picture, so refusals are counted and not demanded
      // for each byte.
      refused += !fault.empty();
    }
  }
  EXPECT_GT(refused, 0) << "the compressed stream's own check catches damage";
}

TEST(PngDecoderTest, HeadersAreCheckedBeforeAnyPixelMemoryIsTaken) {
  // Each change comes with a mended checksum, so the header's values themselves are refused.
  const Bytes good = ContentPicture(kFlag);
  const Chunk header = Find(good, "IHDR");
  // Offsets count from the start of the header's data: width at 0, height at 4, bit depth at 8,
  // colour type at 9 and interlace method at 12. A field size other than 4 writes a single byte.
  auto withHeader = [&](std::size_t offset, std::uint32_t value, int fieldBytes) {
    Bytes bytes = good;
    if (fieldBytes == 4) {
      PutBigEndian(bytes, header.data() + offset, value);
    } else {
      bytes[header.data() + offset] = static_cast<std::uint8_t>(value);
    }
    MendChecksum(bytes, header);
    return bytes;
  };
  auto without = [&](const std::string& type) {
    Bytes bytes = good;
    const Chunk chunk = Find(good, type);
    // Takes out the 12 bytes around the data too, so the remaining chunks still follow one another
    // without a gap.
    bytes.erase(bytes.begin() + chunk.at, bytes.begin() + chunk.at + 12 + chunk.length);
    return bytes;
  };
  auto withChunkBeforeData = [&](const std::string& type) {
    Bytes bytes = good;
    Bytes chunk = {0, 0, 0, 0};
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), {0, 0, 0, 0});
    // The new chunk has no data, so its checksum covers just the four letters of the type and lies
    // at offset 8. The type must therefore be four letters long.
    PutBigEndian(chunk, 8, ChunkChecksum(chunk, 4, 4));
    bytes.insert(bytes.begin() + Find(good, "IDAT").at, chunk.begin(), chunk.end());
    return bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    const char* fault;
  };
  // Each case pairs a file with a fragment of the message it must give. In PNG a capital first
  // letter marks a chunk the reader must understand, so QUUX is refused where quux is skipped.
  const std::vector<Case> cases = {
      {"no width", withHeader(0, 0, 4), "empty picture"},
      {"no height", withHeader(4, 0, 4), "empty picture"},
      {"a million pixels wide", withHeader(0, 1000000, 4), "larger than the 4096"},
      {"the largest height PNG allows", withHeader(4, 0x7FFFFFFF, 4), "larger than the 4096"},
      {"one pixel too tall", withHeader(4, kMaxPictureSide + 1, 4), "larger than the 4096"},
      {"bit depth 3", withHeader(8, 3, 1), "bit depth 3"},
      {"colour type 5", withHeader(9, 5, 1), "colour type 5"},
      {"interlace method 2", withHeader(12, 2, 1), "interlace"},
      {"cut after the header", Bytes(good.begin(), good.begin() + 33), "ends at byte 33"},
      {"cut in the image data", Bytes(good.begin(), good.end() - 20), "runs past the end"},
      {"the end chunk missing", without("IEND"), "before its end chunk"},
      {"no image data", without("IDAT"), "no image data"},
      {"an unknown chunk it would need", withChunkBeforeData("QUUX"), "chunk QUUX"},
      {"only the signature", Bytes(good.begin(), good.begin() + 8), "ends at byte 8"},
      {"empty", Bytes(), "not a PNG file"},
  };
  for (const Case& c : cases) {
    const std::string fault = DecodeFault(c.bytes);
    // A file that decoded gives an empty string, which contains none of the fragments, so wrong
    // acceptance fails here too.
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
  }
  // An unknown chunk that only adds information is skipped.
  EXPECT_EQ(DecodeFault(withChunkBeforeData("quux")), "");
}

}  // namespace
}  // namespace engine
