/*
 * Checks how a damaged preferences file is handled on opening, and that a data directory has one
 * holder at a time. The fixture gives each test a temporary directory and collects log lines in a
 * vector, so a test can inspect both the files left behind and what was reported. The damage test
 * writes a sound store, spoils its file, opens it through OpenPreferencesMovingDamagedAside and
 * compares the file moved aside with the spoiled bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/OpenPreferences.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DamagedPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name ends in a slash and an index such as /0, so its path has one
    // more level, which create_directories also makes.
    dir = fs::temp_directory_path() / ("stonewall-damaged-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite3";
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink = Log::SetSink([this](Log::Level, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    Log::SetSink(previousSink);
    fs::remove_all(dir);
  }
  // A store with enough in it to span many pages.
  void WriteSoundStore() {
    PreferencesStore store(file);
    for (int i = 0; i < 200; ++i) store.Set("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
  }
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir;
  fs::path file;
  Log::Sink previousSink;
  std::vector<std::string> log;
};

enum class Damage { RandomBytes, CutShort, HeaderScribbled };

class DamageTest : public DamagedPreferencesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamageTest, ADamagedFileIsMovedAsideAndAFreshOneStarts) {
  WriteSoundStore();
  const auto size = fs::file_size(file);
  switch (GetParam()) {
    case Damage::RandomBytes: {
      std::mt19937 random(7);
      std::string bytes(size, '\0');
      for (char& byte : bytes) byte = static_cast<char>(random());
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      break;
    }
    case Damage::CutShort:
      // A SQLite file is a whole number of pages long, so half of it plus 100 bytes ends inside a
      // page.
      fs::resize_file(file, size / 2 + 100);
      break;
    case Damage::HeaderScribbled: {
      // Opening for both input and output keeps the rest of the file; only the first 21 bytes
      // change, which covers SQLite's 16-byte header string.
      std::fstream scribble(file, std::ios::binary | std::ios::in | std::ios::out);
      scribble.seekp(0);
      scribble << "not a database at all";
      break;
    }
  }
  // Read after the damage but before the open, because the open moves the file away.
  std::ifstream damagedIn(file, std::ios::binary);
  const std::string damagedBytes((std::istreambuf_iterator<char>(damagedIn)), std::istreambuf_iterator<char>());

  const auto store = OpenPreferencesMovingDamagedAside(file);
  EXPECT_TRUE(store->All().empty());
  store->Set("fresh", "start");
  // A second store on the original path shows that the write landed there and not in the file
  // moved aside.
  EXPECT_EQ(PreferencesStore(file).GetString("fresh"), "start");

  const auto aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream keptIn(aside[0], std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(keptIn)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, damagedBytes) << "the damaged file is kept byte for byte";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(aside[0].string()), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("fresh"), std::string::npos) << log[0];
}

INSTANTIATE_TEST_SUITE_P(Damages, DamageTest,
                         ::testing::Values(Damage::RandomBytes, Damage::CutShort, Damage::HeaderScribbled));

TEST_F(DamagedPreferencesTest, ASoundFileIsOpenedAsItIs) {
  WriteSoundStore();
  const auto store = OpenPreferencesMovingDamagedAside(file);
  EXPECT_EQ(store->All().size(), 200u);
  EXPECT_TRUE(Aside().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(DamagedPreferencesTest, AFileThatCannotBeReachedIsNotMovedButReported) {
  fs::create_directories(file);  // a directory where the file should be
  // Failing to open is not proof of damage: here the call throws and leaves the path as it was.
  EXPECT_THROW(OpenPreferencesMovingDamagedAside(file), PreferencesError);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(Aside().empty());
}

TEST_F(DamagedPreferencesTest, OneClaimPerDataDirectory) {
  {
    DataDirectoryLock first(dir);
    EXPECT_TRUE(first.held());
    DataDirectoryLock second(dir);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.takenByAnother());
    EXPECT_NE(second.problem().find(dir.string()), std::string::npos) << second.problem();
    // The claim belongs to the directory, not the process, so another path can be claimed while
    // the first is held.
    DataDirectoryLock elsewhere(dir / "other");
    EXPECT_TRUE(elsewhere.held());
  }
  DataDirectoryLock afterwards(dir);
  EXPECT_TRUE(afterwards.held()) << "the claim ends with its holder";
}

}  // namespace
}  // namespace engine
