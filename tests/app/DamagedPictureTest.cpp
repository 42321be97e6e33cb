/*
 * Flips bits in one byte of a picture inside a copy of the content and checks that the game stops
 * with status 1, naming both the picture and the kind of fault.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace stonewall::testing {
namespace {

// A copy of the content with one byte of one picture flipped.
void CopyContentFlipping(const std::filesystem::path& to, const std::string& picture, std::size_t at,
                         std::uint8_t mask) {
  std::filesystem::copy(STONEWALL_SOURCE_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
  const std::filesystem::path file = to / picture;
  std::vector<char> bytes;
  {
    // The block closes the input stream before the same file is opened for writing. Binary mode
    // keeps the other bytes unchanged on platforms that translate line ends.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // An offset past the end stops here, before anything is written.
  ASSERT_LT(at, bytes.size());
  // XOR changes only the bits set in the mask: 0x20 on byte 1 turns the P of the PNG signature,
  // 0x50, into a small p, 0x70.
  bytes[at] = static_cast<char>(bytes[at] ^ mask);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(DamagedPictureTest, StopsStartUpNamingThePictureAndTheFault) {
  struct Case {
    const char* picture;
    std::size_t at;
    std::uint8_t mask;
    const char* fault;
  };
  // A flip in the flag's image data once crashed the picture decoder; one in the
  // panel's header once passed unseen.
  for (const Case& c : {Case{"Sprites/Flags/tricolour_h_red_white_green.png", 43, 0x01, "checksum"},
                        Case{"Sprites/Match/ResultPanel.png", 18, 0x01, "checksum"},
                        Case{"Sprites/Match/ResultPanel.png", 1, 0x20, "not a PNG file"}}) {
    TempDataDir data, content;
    CopyContentFlipping(content.path(), c.picture, c.at, c.mask);
    const ProcessResult run =
        RunGame({"--headless", "--frames", "3", "--data-dir", data.str(), "--content-dir", content.str()});
    EXPECT_EQ(run.exitCode, 1) << c.picture << " byte " << c.at << "\n" << run.err;
    EXPECT_NE(run.err.find(c.picture), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace stonewall::testing
