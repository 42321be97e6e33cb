/*
 * Pins the text format of the saved records in both directions. Stored JSON goes through
 * ToDeserialized, the record goes back through ToJson, and the outcome is compared as a plain
 * string. One test demands identical text, one lets shuffled and unknown fields load but expects
 * the record's own layout on writing, and one checks the message that a malformed skin record
 * throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/DataExtensions.h"
#include "game/data/OneTimeActions.h"
#include "game/data/PlayerProgress.h"
#include "game/data/SkinProgress.h"

namespace stonewall {
namespace {

// Texts as earlier builds stored them on players' machines: each must load and
// be written back byte for byte, so a save after an update changes nothing else.
template <typename T>
void ExpectLoadsAndWritesBackTheSame(const std::string& stored) {
  const auto record = ToDeserialized<T>(stored);
  // The record is dereferenced next, so an empty result has to stop here. ASSERT_TRUE returns from
  // this helper alone, and the calling test goes on with its next text.
  ASSERT_TRUE(record) << stored;
  EXPECT_EQ(ToJson(*record), stored);
}

TEST(StoredRecordTextsTest, TextsOfEarlierBuildsLoadAndWriteBackByteForByte) {
  ExpectLoadsAndWritesBackTheSame<PlayerProgress>(R"({"Money":0,"LevelNumber":1,"LevelCount":1})");
  // The largest 32-bit int and a negative count must both survive: loading neither clamps nor
  // rejects them.
  ExpectLoadsAndWritesBackTheSame<PlayerProgress>(R"({"Money":2147483647,"LevelNumber":37,"LevelCount":-4})");
  // The list keeps its order and its duplicate: [6,3,3] must not come back sorted or as a set.
  ExpectLoadsAndWritesBackTheSame<SkinProgress>(
      R"({"CurrentKillerSkinTypeId":3,"CurrentSurvivorSkinTypeId":2,)"
      R"("_openedKillerSkins":{"List":[6,3,3]},"_openedSurvivorSkins":{"List":[1,2]}})");
  // An empty list is written as [] and not left out.
  ExpectLoadsAndWritesBackTheSame<SkinProgress>(
      R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
      R"("_openedKillerSkins":{"List":[]},"_openedSurvivorSkins":{"List":[1]}})");
  ExpectLoadsAndWritesBackTheSame<OneTimeActions>(R"({"KillerUnlockAnimationShowed":true,"GameClosed":false})");
}

TEST(StoredRecordTextsTest, FieldsInAnotherOrderOrBeyondTheRecordStillLoad) {
  const auto player = ToDeserialized<PlayerProgress>(R"({"LevelCount":4,"Extra":[1],"Money":12,"LevelNumber":3})");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Money, 12);
  EXPECT_EQ(player->LevelNumber, 3);
  EXPECT_EQ(player->LevelCount, 4);
  // Writing follows the record's own field order and drops Extra.
  EXPECT_EQ(ToJson(*player), R"({"Money":12,"LevelNumber":3,"LevelCount":4})");
}

TEST(StoredRecordTextsTest, AFaultNamesWhereInTheRecordItIs) {
  // A fault's path names the field from the root down, with list positions counted from 0: the
  // text "7" in [6,"7"] is reported at List/1.
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,"_openedKillerSkins":{"List":[6]}})",
       "missing field /_openedSurvivorSkins"},
      {R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,"_openedKillerSkins":{"List":[6,"7"]},)"
       R"("_openedSurvivorSkins":{"List":[1]}})",
       "expected an integer at /_openedKillerSkins/List/1"},
      {R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,"_openedKillerSkins":[6],)"
       R"("_openedSurvivorSkins":{"List":[1]}})",
       "expected an object at /_openedKillerSkins"},
      {R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":true,"_openedKillerSkins":{"List":[6]},)"
       R"("_openedSurvivorSkins":{"List":[1]}})",
       "expected an integer at /CurrentSurvivorSkinTypeId"},
  };
  for (const auto& c : cases) {
    try {
      ToDeserialized<SkinProgress>(c.text);
      // Reached when nothing was thrown, so a malformed text that loads fails the test.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const RecordFormatError& fault) {
      EXPECT_EQ(std::string(fault.what()), c.fault) << c.text;
    }
  }
}

}  // namespace
}  // namespace stonewall
