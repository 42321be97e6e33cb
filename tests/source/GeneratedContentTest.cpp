/*
 * Checks generated content from two sides. One test scans the tools folder for generator sources
 * and requires each to be in the table; the other runs each program in the table through the
 * shell, into a temporary folder, and compares what it wrote with the committed files. The
 * comparison goes from the output to the committed folder and not back, because two generators
 * share Sprites/UI and each would otherwise trip over the other's files.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace stonewall::source {
namespace {

namespace fs = std::filesystem;

// Every generator in tools/ and the content folder its output is committed to.
struct Generator {
  const char* tool;
  const char* folder;
};
const Generator kGenerators[] = {
    {"make_sounds", "Audio"},
    {"make_flags", "Sprites/Flags"},
    {"make_joystick_sprites", "Sprites/Joystick"},
    {"make_badge_sprites", "Sprites/UI"},
    {"make_countdown_sprites", "Sprites/UI"},
    {"make_match_sprites", "Sprites/Match"},
    {"make_indicator_sprites", "Sprites/Indicators"},
    {"make_screen_sprites", "Sprites/Screens"},
    {"make_shop_sprites", "Sprites/Shop"},
    {"make_levels", "Scenes"},
    {"make_skin_icons", "Sprites/Icons"},
    {"make_navmeshes", "Navigation"},
};

// GoogleTest finds this by argument-dependent lookup and prints the tool's name for a parameter
// instead of its raw bytes.
void PrintTo(const Generator& generator, std::ostream* out) { *out << generator.tool; }

// Binary mode keeps line endings as they are on disk. A file that can't be opened gives an empty
// string.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GeneratorListTest, EveryGeneratorInToolsIsChecked) {
  std::set<std::string> listed;
  for (const Generator& g : kGenerators) listed.insert(g.tool);
  std::vector<fs::path> sources;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(STONEWALL_SOURCE_DIR) / "tools")) {
    const fs::path& path = entry.path();
    // rfind with position 0 can match only at the start of the name, so "make_flags.cpp" is taken
    // and "remake_flags.cpp" is not.
    if (path.extension() == ".cpp" && path.stem().string().rfind("make_", 0) == 0) sources.push_back(path);
  }
  // With no sources found, the loop below would pass without having checked anything.
  ASSERT_FALSE(sources.empty());
  for (const fs::path& source : sources) {
    EXPECT_TRUE(listed.count(source.stem().string()))
        << source.filename() << " makes content: add it and its content folder to kGenerators";
  }
}

class GeneratedContentTest : public ::testing::TestWithParam<Generator> {};

// The committed content is what the generator writes now, byte for byte: a
// changed generator comes with its regenerated content.
TEST_P(GeneratedContentTest, WritesTheCommittedContentByteForByte) {
  const Generator& generator = GetParam();
  // The process id and the tool name keep test processes that run side by side out of each other's
  // folders.
  const fs::path out = fs::temp_directory_path() /
                       ("stonewall-generated-" + std::to_string(::getpid()) + "-" + generator.tool);
  // Files left by an earlier process with the same id would be compared as if the tool had just
  // written them.
  fs::remove_all(out);
  // The quotes keep paths with spaces whole. The log lies beside the output folder, not in it, so
  // it is never compared as content.
  const std::string command = std::string("'") + STONEWALL_TOOLS_DIR + "/" + generator.tool + "' '" + out.string() +
                              "' >'" + out.string() + ".log' 2>&1";
  const int status = std::system(command.c_str());
  // Read and removed before the status is checked, so a failing tool leaves no log behind but its
  // output still reaches the message.
  const std::string log = Bytes(out.string() + ".log");
  fs::remove(out.string() + ".log");
  ASSERT_EQ(status, 0) << command << "\n" << log;

  const fs::path committed = fs::path(STONEWALL_SOURCE_CONTENT_DIR) / generator.folder;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), out);
    const fs::path kept = committed / relative;
    ASSERT_TRUE(fs::exists(kept)) << generator.tool << " writes " << relative << ", which content/" << generator.folder
                                  << " does not hold";
    // A plain comparison inside EXPECT_TRUE keeps the bytes of both files out of the failure
    // message, which EXPECT_EQ would print.
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(kept))
        << generator.tool << ": content/" << generator.folder << "/" << relative.generic_string()
        << " differs from what the tool writes now; regenerate it (tools/README.md)";
  }
  fs::remove_all(out);
  EXPECT_GT(files, 0) << generator.tool << " wrote nothing";
}

// The tool's name ends the test's name, so one generator can be picked with a filter. GoogleTest
// accepts only letters, digits and underscores there, and wants each name once.
INSTANTIATE_TEST_SUITE_P(Tools, GeneratedContentTest, ::testing::ValuesIn(kGenerators),
                         [](const ::testing::TestParamInfo<Generator>& info) { return std::string(info.param.tool); });

}  // namespace
}  // namespace stonewall::source
