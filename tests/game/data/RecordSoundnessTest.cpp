/*
 * Feeds stored records with sound and unsound values through the loader and checks which of them
 * survive. The text is put straight into the preferences, loaded by a provider and saved again. A
 * sound record must come back letter for letter without a log line, while an unsound one must be
 * logged with its reason and replaced by a fresh record. A last test drives the wallet's counters
 * to the 32-bit limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/data/SaveLoadService.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A stored record read back through the loader, over in-memory preferences.
class RecordSoundnessTest : public ::testing::Test {
 protected:
  // A null store selects the in-memory preferences, set anew here and again in TearDown so that no
  // record passes from one test to the next.
  void SetUp() override {
    engine::PlayerPrefs::UseStore(nullptr);
    previousSink = engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The sink installed in SetUp captures this fixture, so it must be replaced before the fixture
    // is destroyed.
    engine::Log::SetSink(previousSink);
    engine::PlayerPrefs::UseStore(nullptr);
  }

  engine::Log::Sink previousSink;
  std::vector<std::string> log;
  SaveLoadService saveLoad;
};

// The fault is a piece of the expected log line, not the whole of it; the key and "kept aside" are
// looked for separately.
struct StoredCase {
  const char* key;
  const char* text;
  const char* fault;  // null: the record is kept as stored
};

// GoogleTest finds this by its name and argument type and uses it to describe a case. Otherwise it
// would show the bytes of the three pointers.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.key << " " << c.text; }

class StoredRecordTest : public RecordSoundnessTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredRecordTest, KeptWhenPlayableOtherwiseStartedFreshAndSetAside) {
  const StoredCase& c = GetParam();
  engine::PlayerPrefs::SetString(c.key, c.text);
  SavedDataProvider provider{saveLoad};
  provider.LoadProgress();
  if (!c.fault) {
    // The message is built only when the expectation fails, that is when the log has a first line,
    // so an empty log is not indexed.
    EXPECT_TRUE(log.empty()) << log[0];
    // Saving writes the record from memory again, so equal text shows that loading changed
    // nothing, not even the doubled 5 in a list of opened skins.
    provider.SaveProgress();
    EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), c.text) << "kept as it was";
    return;
  }
  // Exactly one line: the records that were not stored at all start fresh without a warning. The
  // assertion also protects the reads of log[0] below.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(c.key), std::string::npos) << log[0];
  EXPECT_NE(log[0].find(c.fault), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("kept aside"), std::string::npos) << log[0];
  provider.SaveProgress();
  // After an unsound record the save writes the defaults in full; sound fields beside the faulty
  // one are not carried over. For example, a LevelCount of 9 next to a LevelNumber of -5 becomes
  // 1.
  if (std::string(c.key) == "PlayerProgress") {
    EXPECT_EQ(engine::PlayerPrefs::GetString(c.key), R"({"Money":0,"LevelNumber":1,"LevelCount":1})");
  } else {
    EXPECT_EQ(engine::PlayerPrefs::GetString(c.key),
              R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
              R"("_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1]}})");
  }
}

// The refused skin records break different rules. A worn skin such as 7 for the killer or 0 for
// the survivor is refused although its list holds it, while 3 is refused because the list [1]
// lacks it. An empty list is a fault, and so is an unknown id like -3 that nobody wears. For the
// counters, Money may be 0 but not negative, and LevelNumber must be above 0.
INSTANTIATE_TEST_SUITE_P(
    Records, StoredRecordTest,
    ::testing::Values(
        // Playable: counters up to the limit, a skin bought twice.
        StoredCase{"PlayerProgress", R"({"Money":2147483647,"LevelNumber":2147483647,"LevelCount":2147483647})",
                   nullptr},
        StoredCase{"PlayerProgress", R"({"Money":0,"LevelNumber":1,"LevelCount":1})", nullptr},
        StoredCase{"SkinProgress",
                   R"({"CurrentKillerSkinTypeId":5,"CurrentSurvivorSkinTypeId":2,)"
                   R"("_openedKillerSkins":{"List":[6,5,5]},"_openedSurvivorSkins":{"List":[1,2]}})",
                   nullptr},
        // Not playable.
        StoredCase{"PlayerProgress", R"({"Money":0,"LevelNumber":0,"LevelCount":1})", "LevelNumber is 0"},
        StoredCase{"PlayerProgress", R"({"Money":0,"LevelNumber":-5,"LevelCount":9})", "LevelNumber is -5"},
        StoredCase{"PlayerProgress", R"({"Money":0,"LevelNumber":3,"LevelCount":-1})", "LevelCount is -1"},
        StoredCase{"PlayerProgress", R"({"Money":-40,"LevelNumber":3,"LevelCount":4})", "Money is -40"},
        StoredCase{"SkinProgress",
                   R"({"CurrentKillerSkinTypeId":7,"CurrentSurvivorSkinTypeId":1,)"
                   R"("_openedKillerSkins":{"List":[6,7]},"_openedSurvivorSkins":{"List":[1]}})",
                   "CurrentKillerSkinTypeId is 7"},
        StoredCase{"SkinProgress",
                   R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":0,)"
                   R"("_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1,0]}})",
                   "CurrentSurvivorSkinTypeId is 0"},
        StoredCase{"SkinProgress",
                   R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":3,)"
                   R"("_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1]}})",
                   "does not hold"},
        StoredCase{"SkinProgress",
                   R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
                   R"("_openedKillerSkins":{"List":[]},"_openedSurvivorSkins":{"List":[1]}})",
                   "_openedKillerSkins is empty"},
        StoredCase{"SkinProgress",
                   R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
                   R"("_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1,-3]}})",
                   "_openedSurvivorSkins holds -3"}));

TEST_F(RecordSoundnessTest, CountersAtTheLimitStayThereInsteadOfWrapping) {
  engine::PlayerPrefs::SetString("PlayerProgress",
                                 R"({"Money":2147483640,"LevelNumber":2147483647,"LevelCount":2147483647})");
  SavedDataProvider provider{saveLoad};
  provider.LoadProgress();
  Wallet wallet{provider};
  // 2147483640 + 20 would be 13 above the largest 32-bit value, so the sum stops at 2147483647.
  wallet.AddMoney(20);
  EXPECT_EQ(wallet.Money(), kMax);
  // The session's earnings are counted separately and stand at 20 here, so this second sum is the
  // one that brings them to the limit.
  wallet.AddMoney(kMax);
  EXPECT_EQ(wallet.MoneyAtCurrentSession(), kMax);
  // A full wallet can still be spent from: the price comes off the limit and leaves 2147483347.
  EXPECT_TRUE(wallet.TryToBuy(300));
  EXPECT_EQ(wallet.Money(), kMax - 300);
}

}  // namespace
}  // namespace stonewall
