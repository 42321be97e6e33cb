/*
 * Damages one thing in a temporary copy of the content and checks that the game stops at start-up
 * with status 1 and a message that locates the fault. Each Breakage pairs an edit with the text
 * expected on the error output, and the one test body copies, edits and runs in that order,
 * leaving the source content untouched. Most edits are plain text replacements, so they depend on
 * the exact spelling and spacing of the content files.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameProcess.h"

namespace stonewall::testing {
namespace {

namespace fs = std::filesystem;

// Truncating replaces the whole file. The temporary stream closes at the end of the statement, so
// the text is written out before the game is started.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

// A file that cannot be opened reads as empty text, which makes Replace fail its assertion.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Changes the first occurrence only. The assertion matters when content is reworded: without it an
// edit that finds nothing would leave the content whole and the case would test nothing.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Read(file);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  Write(file, text);
}

struct Breakage {
  // Also becomes the test's name suffix, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::function<void(const fs::path& content)> apply;
  // Searched for anywhere in the error output, so it may stop in the middle of a message, as the
  // cases ending in an opened bracket do.
  const char* says;  // the file, the JSON path and the fault
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Breakage& c, std::ostream* out) { *out << c.name; }

class BrokenContentTest : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenContentTest, StopsStartUpNamingTheFileThePathAndTheFault) {
  TempDataDir data;
  TempDataDir content;
  fs::copy(STONEWALL_SOURCE_CONTENT_DIR, content.path(), fs::copy_options::recursive);
  GetParam().apply(content.path());
  // The five frames bound the run: should a breakage go unnoticed, the game ends by itself and the
  // status check fails instead of the test hanging.
  const ProcessResult run =
      RunGame({"--headless", "--frames", "5", "--data-dir", data.str(), "--content-dir", content.str()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenContentTest,
    ::testing::Values(
        Breakage{"NumberOutOfRange",
                 [](const fs::path& c) {
                   // 1e999 is well-formed JSON but beyond the largest double, about 1.8e308, so
                   // the parser reports a range error and not a syntax error.
                   Replace(c / "ScriptableObjects/AudioData/Hit.json", "\"volume\": 0.9", "\"volume\": 1e999");
                 },
                 "ScriptableObjects/AudioData/Hit.json: /fields/volume: invalid JSON: [json.exception.out_of_range"},
        Breakage{"EmptyBuildList", [](const fs::path& c) { Write(c / "Scenes/BuildList.json", R"({"scenes": []})"); },
                 "Scenes/BuildList.json: /scenes: no scenes to play"},
        Breakage{"BuildListNotStartingWithBoot",
                 [](const fs::path& c) { Write(c / "Scenes/BuildList.json", R"({"scenes": ["Level 1", "Boot"]})"); },
                 "Scenes/BuildList.json: /scenes/0: the first scene must be \"Boot\""},
        Breakage{"EmptyContentFolder",
                 [](const fs::path& c) {
                   // Removes what is in the folder but keeps the folder. A missing build list is
                   // expected to be reported just like an empty one.
                   for (const auto& entry : fs::directory_iterator(c)) fs::remove_all(entry.path());
                 },
                 "Scenes/BuildList.json: /scenes: no scenes to play"},
        Breakage{"TwoBootComponents",
                 [](const fs::path& c) {
                   // The searched text closes the list of objects and the file. The replacement
                   // adds one more object before closing both again, so the scene stays valid
                   // JSON. The expected path ends in 2 because the added object is the third,
                   // counted from 0.
                   Replace(c / "Scenes/Boot.json", "  ]\n}",
                           R"(  ,{"name": "Boot2", "components": [{"type": "Boot", "fields": {"FrameworkInstance": "Framework"}}]}
  ]
})");
                 },
                 "Scenes/Boot.json: /objects/2: a second Boot component"},
        // A fault is the referring file's when what it names is not the kind of asset it needs.
        Breakage{"TemplateFieldNamingADataAsset",
                 [](const fs::path& c) {
                   Replace(c / "Prefabs/Framework/Framework.json", "\"Prefabs/Framework/AudioController\"",
                           "\"ScriptableObjects/AudioData/Hit\"");
                 },
                 "Prefabs/Framework/Framework.json: /components/2/fields/audioControllerPrefab: "
                 "'ScriptableObjects/AudioData/Hit' is not a template"},
        Breakage{"InstanceOfADataAsset",
                 [](const fs::path& c) {
                   Replace(c / "Scenes/Boot.json", "  ]\n}",
                           "  ,{\"template\": \"ScriptableObjects/AudioData/Hit\"}\n  ]\n}");
                 },
                 "Scenes/Boot.json: /objects/2/template: 'ScriptableObjects/AudioData/Hit' is not a template"},
        // The sound without its kind is named, not the one whose kind it would take.
        Breakage{"SoundWithoutItsKind",
                 [](const fs::path& c) {
                   // The comma and space go with the key, so the file still parses and only the
                   // field is missing. Taken as 0, the kind would clash with that of Hit, as the
                   // next case shows.
                   Replace(c / "ScriptableObjects/AudioData/AmongDead.json", "\"AudioDataType\": 8, ", "");
                 },
                 "ScriptableObjects/AudioData/AmongDead.json: /fields/AudioDataType: missing"},
        Breakage{"TwoSoundsOfOneKind",
                 [](const fs::path& c) {
                   // Gives AmongDead the kind that Hit already has. The message is laid at Hit's
                   // file and names AmongDead as the holder of the kind.
                   Replace(c / "ScriptableObjects/AudioData/AmongDead.json", "\"AudioDataType\": 8", "\"AudioDataType\": 0");
                 },
                 "ScriptableObjects/AudioData/Hit.json: /fields/AudioDataType: the kind 0 is already the kind of "
                 "ScriptableObjects/AudioData/AmongDead.json"},
        // A layer the layer settings lack is told as theirs, with what they name.
        Breakage{"LayerSettingsLackingALayer",
                 [](const fs::path& c) { Replace(c / "Settings/Layers.json", "\"Ground\"", "\"Grund\""); },
                 "Settings/Layers.json names no layer 'Ground' (the named layers are 0 'Default'"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stonewall::testing
