/*
 * Runs PlayerPrefs twice, once with no store and once over a SQLite file, and expects the same
 * answers from both. SetUp hands the store, or null, to the static PlayerPrefs calls; TearDown has
 * to undo that, as the setting would otherwise outlast the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"

namespace engine {
namespace {

// The same calls over the in-memory values (no store) and over a store file.
class PlayerPrefsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("stonewall-playerprefs-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    std::filesystem::remove_all(dir);
    if (GetParam()) store = std::make_shared<PreferencesStore>(dir / "prefs.sqlite3");
    PlayerPrefs::UseStore(store);
  }
  void TearDown() override {
    // Unhook and release the store before its directory is removed.
    PlayerPrefs::UseStore(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  // Null in the in-memory run, so checks on the store itself must test it first.
  std::shared_ptr<PreferencesStore> store;
};

TEST_P(PlayerPrefsTest, DeleteKeyRemovesThatKeyOnly) {
  PlayerPrefs::SetStrings({{"A", "one"}, {"B", "two"}});
  PlayerPrefs::DeleteKey("A");
  PlayerPrefs::DeleteKey("missing");  // nothing to delete: no fault
  EXPECT_FALSE(PlayerPrefs::HasKey("A"));
  EXPECT_EQ(PlayerPrefs::GetString("A", "gone"), "gone");
  EXPECT_EQ(PlayerPrefs::GetString("B"), "two");
  if (store) {
    EXPECT_EQ(store->All().size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(MemoryAndStore, PlayerPrefsTest, ::testing::Bool());

}  // namespace
}  // namespace engine
