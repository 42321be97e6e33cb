/*
 * Exercises PreferencesStore against real SQLite files: single and batch writes, reopening, failed
 * writes, text set aside, two stores on one file, moves and paths that cannot be opened. Each test
 * gets a path in its own temporary directory. Where persistence matters, the writing store is
 * closed by an inner scope, or a second store is opened on the same file, so that the answer comes
 * from disk and not from the object that wrote it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

class PreferencesStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("stonewall-prefs-" + std::to_string(::getpid()) + "-" + info->name());
    // The directory is removed but not created again: opening the store makes the missing parent
    // directories.
    fs::remove_all(dir_);
    file_ = dir_ / "prefs.sqlite3";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Expects `open` to throw a PreferencesError whose message names `path`.
  template <typename Open>
  static void ExpectOpenFailureNaming(Open open, const fs::path& path) {
    try {
      // A PreferencesError is the only exception caught here; one of another type escapes and
      // fails the test as well.
      open();
      ADD_FAILURE() << "no error for " << path;
    } catch (const PreferencesError& error) {
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
          << error.what();
    }
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PreferencesStoreTest, RoundTripsSetGetOverwriteAndDelete) {
  PreferencesStore store(file_);
  EXPECT_EQ(store.File(), file_);
  // An absent key shows up as nullopt from Get, false from HasKey and the fallback from GetString,
  // which is an empty text when none is given.
  EXPECT_EQ(store.Get("level"), std::nullopt);
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.GetString("level", "1"), "1");
  EXPECT_EQ(store.GetString("level"), "");

  store.Set("level", "3");
  store.Set("empty", "");
  EXPECT_EQ(store.Get("level"), "3");
  EXPECT_TRUE(store.HasKey("level"));
  EXPECT_EQ(store.GetString("level", "1"), "3");
  // An empty text is a value, not an absence.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "fallback"), "");

  store.Set("level", "4");
  EXPECT_EQ(store.Get("level"), "4");

  store.Delete("level");
  // Deleting a key that was never set is no error and leaves the others alone.
  store.Delete("never-set");
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.All(), (Entries{{"empty", ""}}));
}

TEST_F(PreferencesStoreTest, PersistsAcrossReopenInNewNestedDirectories) {
  const fs::path nested = dir_ / "a" / "b" / "prefs.sqlite3";
  {
    // The scope ends the first store before the file is opened again. Neither a nor b exists yet,
    // so the open has to create both levels.
    PreferencesStore store(nested);
    store.SetAll({{"wallet", "{\"money\":120}"}, {"progress", "{\"level\":2}"}});
    store.Set("skins", "[1,2]");
    store.Delete("progress");
  }
  PreferencesStore reopened(nested);
  EXPECT_EQ(reopened.All(), (Entries{{"skins", "[1,2]"}, {"wallet", "{\"money\":120}"}}));
}

TEST_F(PreferencesStoreTest, AllIsSortedByKey) {
  PreferencesStore store(file_);
  // Keys sort by byte value, so upper case comes before lower case and digits before letters: B,
  // a, a0, ab, b, z. A collation that ignores case would fail the check on the first entry.
  for (const char* key : {"b", "a", "B", "ab", "a0", "z"}) store.Set(key, std::string("v") + key);
  const Entries all = store.All();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_EQ(all.front(), (std::pair<std::string, std::string>{"B", "vB"}));
}

TEST_F(PreferencesStoreTest, StoresKeysAndTextsVerbatim) {
  // Each text serves as key and as value. The length 10 is given because a plain literal would end
  // at the NUL: three bytes, the NUL, then six. The literal before "de" is split because d and e
  // are hex digits and would be read as part of the escape.
  const std::vector<std::string> awkward = {
      "it's",
      "\"quoted\"",
      "'); DROP TABLE prefs; --",
      "?1 ?2 :name @x $y",
      "%_*[]",
      "",
      " padded \n\ttabbed ",
      "\xc3\xbcnic\xc3\xb6" "de \xf0\x9f\x8e\xae",
      std::string("nul\0inside", 10),
      "\xff\xfe not utf-8",
  };
  {
    PreferencesStore store(file_);
    // The value repeats its key around a bar, so the loop after reopening can check each pair
    // without knowing the sort order.
    for (const std::string& text : awkward) store.Set(text, text + "|" + text);
    for (const std::string& text : awkward) {
      EXPECT_EQ(store.Get(text), text + "|" + text) << text;
    }
  }
  PreferencesStore reopened(file_);
  const Entries all = reopened.All();
  ASSERT_EQ(all.size(), awkward.size());
  for (const auto& [key, text] : all) EXPECT_EQ(text, key + "|" + key);
}

TEST_F(PreferencesStoreTest, SetAllWritesEveryPairAndLastDuplicateWins) {
  PreferencesStore store(file_);
  store.Set("keep", "old");
  // Pairs are written in order, so a ends as 3 and not 1. Keys outside the batch stay, as keep
  // shows, and an empty batch changes nothing.
  store.SetAll({{"a", "1"}, {"b", "2"}, {"a", "3"}});
  store.SetAll({});
  EXPECT_EQ(store.All(), (Entries{{"a", "3"}, {"b", "2"}, {"keep", "old"}}));
}

TEST_F(PreferencesStoreTest, FailedSetAllLeavesNothingAndStoreStaysUsable) {
  // One byte over the limit, the smallest size that must be refused.
  const std::string tooBig(PreferencesStore::kMaxTextBytes + 1, 'x');
  PreferencesStore store(file_);
  store.SetAll({{"progress", "old"}, {"wallet", "old"}});

  // The second write is refused by SQLite after the first has been made.
  EXPECT_THROW(store.SetAll({{"progress", "new"}, {"wallet", tooBig}, {"skins", "new"}}),
               PreferencesError);
  // The new progress text was written before wallet failed, so seeing old here means that the
  // whole batch was rolled back.
  EXPECT_EQ(store.All(), (Entries{{"progress", "old"}, {"wallet", "old"}}));

  // So is a failing last write; the commit never happens.
  EXPECT_THROW(store.SetAll({{"progress", "new"}, {"skins", "new"}, {tooBig, "x"}}),
               PreferencesError);
  EXPECT_EQ(store.All(), (Entries{{"progress", "old"}, {"wallet", "old"}}));

  // The transaction was closed: later saves land, and are still there on reopen.
  store.SetAll({{"progress", "new"}, {"skins", "new"}});
  // Opened while the first store is still open, so it sees the batch only if that was really
  // committed.
  PreferencesStore reopened(file_);
  EXPECT_EQ(reopened.All(), (Entries{{"progress", "new"}, {"skins", "new"}, {"wallet", "old"}}));
}

TEST_F(PreferencesStoreTest, OversizedSetThrowsNamingFileAndKeepsOldText) {
  PreferencesStore store(file_);
  store.Set("progress", "old");
  try {
    store.Set("progress", std::string(PreferencesStore::kMaxTextBytes + 1, 'x'));
    ADD_FAILURE() << "no error";
  } catch (const PreferencesError& error) {
    // The message has to carry the file, the key and the reason, so that a failed save can be
    // traced from the text alone.
    const std::string message = error.what();
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find("progress"), std::string::npos) << message;
    EXPECT_NE(message.find("too big"), std::string::npos) << message;  // SQLite's own words
  }
  EXPECT_EQ(store.Get("progress"), "old");
  const std::string justFits(PreferencesStore::kMaxTextBytes / 2, 'y');
  // A large text within the limit still goes in, so the refused write has not left the store
  // unusable.
  store.Set("progress", justFits);
  EXPECT_EQ(store.Get("progress"), justFits);
}

TEST_F(PreferencesStoreTest, DeleteAllRemovesEveryKeyButKeepsSetAsideText) {
  PreferencesStore store(file_);
  store.SetAll({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  store.SetAside("progress", "{broken");
  store.DeleteAll();
  EXPECT_TRUE(store.All().empty());
  EXPECT_FALSE(store.HasKey("a"));
  // Text set aside lives apart from the keys, so DeleteAll does not lose it.
  EXPECT_EQ(store.SetAsideEntries(), (Entries{{"progress", "{broken"}}));
  store.Set("a", "again");
  EXPECT_EQ(store.All(), (Entries{{"a", "again"}}));
}

TEST_F(PreferencesStoreTest, SetAsideTextIsKeptApartFromKeys) {
  {
    PreferencesStore store(file_);
    store.Set("progress", "{\"level\":1}");
    store.SetAside("progress", "{broken");
    store.SetAside("wallet", "not json");
    // Setting aside the same key again adds an entry and does not replace the first. The entries
    // come back in the order they were added, progress, wallet, progress, unlike All, which sorts
    // by key.
    store.SetAside("progress", "{broken again");
    EXPECT_EQ(store.Get("progress"), "{\"level\":1}");
    EXPECT_FALSE(store.HasKey("wallet"));
    EXPECT_EQ(store.All(), (Entries{{"progress", "{\"level\":1}"}}));
  }
  PreferencesStore reopened(file_);
  EXPECT_EQ(reopened.SetAsideEntries(),
            (Entries{{"progress", "{broken"}, {"wallet", "not json"}, {"progress", "{broken again"}}));
  EXPECT_FALSE(reopened.HasKey("wallet"));
}

TEST_F(PreferencesStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
  PreferencesStore game(file_);
  PreferencesStore tool(file_);
  game.Set("level", "2");
  EXPECT_EQ(tool.Get("level"), "2");
  tool.SetAll({{"level", "5"}, {"money", "10"}});
  // The game store wrote 2 itself but must report 5, so a store may not answer from values it
  // remembers.
  EXPECT_EQ(game.All(), (Entries{{"level", "5"}, {"money", "10"}}));
  tool.DeleteAll();
  EXPECT_FALSE(game.HasKey("money"));
}

TEST_F(PreferencesStoreTest, MovedStoreKeepsWorking) {
  PreferencesStore first(file_);
  first.Set("level", "1");
  PreferencesStore moved(std::move(first));
  EXPECT_EQ(moved.File(), file_);
  EXPECT_EQ(moved.Get("level"), "1");
  PreferencesStore other(dir_ / "other.sqlite3");
  // Assignment makes other drop its own file and take over the moved one, so the next write goes
  // to file_ and not to other.sqlite3.
  other = std::move(moved);
  other.Set("level", "2");
  EXPECT_EQ(other.File(), file_);
  EXPECT_EQ(PreferencesStore(file_).Get("level"), "2");
}

TEST_F(PreferencesStoreTest, UnopenablePathsThrowNamingThePath) {
  fs::create_directories(file_);  // a directory where the file should be
  ExpectOpenFailureNaming([&] { PreferencesStore store(file_); }, file_);

  const fs::path blocker = dir_ / "plain-file";
  std::ofstream(blocker) << "x";
  const fs::path underFile = blocker / "prefs.sqlite3";  // parent is not a directory
  ExpectOpenFailureNaming([&] { PreferencesStore store(underFile); }, underFile);

  const fs::path notDatabase = dir_ / "garbage.sqlite3";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // open. SQLite does not look at a file's contents until it first reads it, so the constructor
  // must read to fail here.
  std::ofstream(notDatabase) << std::string(4096, 'g');
  ExpectOpenFailureNaming([&] { PreferencesStore store(notDatabase); }, notDatabase);
}

}  // namespace
}  // namespace engine
