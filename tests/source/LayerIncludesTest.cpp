/*
 * Tests the include rules twice: on the real source tree, which must have no faults, and on small
 * made-up trees that each hold one include. The made-up cases show that a clean result for the
 * real tree means something, since they prove that the checker refuses what it should. Each case
 * writes its file to disk and goes through the same FindIncludeFaults call as the real tree.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "source/IncludeRules.h"

namespace stonewall::source {
namespace {

namespace fs = std::filesystem;

// Puts each fault on its own line of a failure message.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A throw-away tree with one file in it, removed afterwards.
class OneFileTree {
 public:
  // The file's path decides its layer and whether it is a header. It is given relative to the
  // root, as in "game/match/Level.cpp".
  OneFileTree(const std::string& file, const std::string& text) {
    // Tells apart the trees of one process, while the process id in the name tells apart
    // processes.
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("stonewall-includes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    // The checker looks for layer folders, so the folders of the path have to exist for real:
    // game/match for "game/match/Level.cpp".
    fs::create_directories((root_ / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tree is scanned.
    std::ofstream(root_ / file) << text;
  }
  ~OneFileTree() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// Joined lists all the faults at once, so a broken tree can be mended in one go.
TEST(LayerIncludesTest, TheTreeKeepsItsLayersAndLibrariesApart) {
  const std::vector<std::string> faults = FindIncludeFaults(STONEWALL_SOURCE_DIR);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The include is the whole directive as it stands in the file, spaces and marks included, so the
// cases test the parsing as well as the rules.
struct IncludeCase {
  const char* file;
  const char* include;
  bool allowed;
};

TEST(LayerIncludesTest, EachRuleRefusesWhatItForbidsAndLetsThroughWhatItAllows) {
  const IncludeCase cases[] = {
      {"game/match/Level.cpp", "#include \"app/GameRunner.h\"", false},                 // upward
      {"framework/ui/Panel.h", "#include \"game/data/Wallet.h\"", false},               // upward
      {"platform/core/Engine.h", "  #  include \"framework/pool/Pool.h\"", false},      // upward, spaced
      {"game/match/Level.cpp", "#include \"framework/pool/Pool.h\"", true},             // downward
      {"game/match/Level.cpp", "#include \"game/match/Level.h\"", true},                // own layer
      {"app/GameRunner.cpp", "#include \"platform/core/Engine.h\"", true},              // two layers down
      {"game/match/Level.cpp", "#include \"Level.h\"", false},                          // not from a layer root
      {"game/data/Records.h", "#include <nlohmann/json.hpp>", false},                   // library above platform
      {"framework/audio/Mixer.cpp", "#include <SDL.h>", false},
      {"app/CommandLine.cpp", "#include <CLI/CLI.hpp>", true},                          // the command line
      {"game/ui/Menu.cpp", "#include <CLI/CLI.hpp>", false},
      {"game/match/Level.h", "#include <glm/glm.hpp>", true},                           // maths everywhere
      {"game/match/Level.h", "#include <vector>", true},
      {"platform/content/Store.h", "#include <nlohmann/json.hpp>", false},              // platform header
      {"platform/render/Mesh.h", "#include <epoxy/gl.h>", false},
      {"platform/content/Store.cpp", "#include <nlohmann/json.hpp>", true},             // platform source
      {"platform/content/internal/Reader.h", "#include <nlohmann/json.hpp>", true},     // shared by its sources
      {"platform/physics/World.cpp", "#include \"platform/content/internal/Reader.h\"", true},
      {"game/data/Records.cpp", "#include \"platform/content/internal/Reader.h\"", false},
      {"app/CommandLine.cpp", "#include \"BuildPaths.h\"", true},                       // generated
  };
  for (const IncludeCase& c : cases) {
    OneFileTree tree(c.file, std::string("// a file\n") + c.include + "\n");
    const std::vector<std::string> faults = FindIncludeFaults(tree.root());
    if (c.allowed) {
      EXPECT_TRUE(faults.empty()) << c.file << ": " << c.include << "\n" << Joined(faults);
    } else {
      // An ASSERT, because the next line reads faults[0], which must exist.
      ASSERT_EQ(faults.size(), 1u) << c.file << ": " << c.include << "\n" << Joined(faults);
      // The fault has to begin with the file and line, such as "game/match/Level.cpp:2: ". The
      // wording after that is left free.
      EXPECT_EQ(faults[0].rfind(std::string(c.file) + ":2: ", 0), 0u) << faults[0];
    }
  }
}

}  // namespace
}  // namespace stonewall::source
