/*
 * Pins down the text form of the saved records and the rules of the skin lists. Records are turned
 * into JSON and back, and the texts are compared letter for letter, so a renamed field, a new
 * order or a different default fails here. Text that does not fit a record must throw, while empty
 * text simply means that there is none.
 */
#include <gtest/gtest.h>

#include "game/data/DataExtensions.h"
#include "game/data/OneTimeActions.h"
#include "game/data/PlayerProgress.h"
#include "game/data/SkinProgress.h"

namespace stonewall {
namespace {

// Players' stored records have this form, so a change here also changes what older saves must be
// read as.
TEST(RecordsTest, FreshRecordsHaveTheirExactStoredTexts) {
  PlayerProgress player;
  SkinProgress skins;
  OneTimeActions actions;
  EXPECT_EQ(ToJson(player), R"({"Money":0,"LevelNumber":1,"LevelCount":1})");
  EXPECT_EQ(ToJson(skins),
            R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
            R"("_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1]}})");
  EXPECT_EQ(ToJson(actions), R"({"KillerUnlockAnimationShowed":false,"GameClosed":false})");
}

TEST(RecordsTest, StoredTextReadsBackIntoTheSameRecord) {
  SkinProgress skins;
  // OpenSkin both appends to the list and makes the skin the current one, so the record read back
  // differs from the defaults in several fields.
  skins.OpenSkin(SkinTypeId::Blue, CharacterType::Killer);
  skins.OpenSkin(SkinTypeId::Among_green, CharacterType::Survivor);
  const auto read = ToDeserialized<SkinProgress>(ToJson(skins));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->CurrentKillerSkinTypeId, SkinTypeId::Blue);
  EXPECT_EQ(read->_openedKillerSkins.List, (std::vector{SkinTypeId::Stickman, SkinTypeId::Blue}));
  EXPECT_EQ(read->_openedSurvivorSkins.List, (std::vector{SkinTypeId::Among_red, SkinTypeId::Among_green}));
  // Comparing the texts covers the fields that are not checked one by one above.
  EXPECT_EQ(ToJson(*read), ToJson(skins));
}

TEST(RecordsTest, EmptyTextIsNoRecord) { EXPECT_EQ(ToDeserialized<PlayerProgress>(""), nullptr); }

TEST(RecordsTest, UnreadableOrIncompleteTextIsRefused) {
  // All but the first are valid JSON and are refused for their shape or values. 99999999999, for
  // example, is a whole number but exceeds 2147483647.
  const char* cases[] = {
      "{not json",
      "[1,2,3]",
      R"({"Money":5,"LevelNumber":2})",                     // a field missing
      R"({"Money":"5","LevelNumber":2,"LevelCount":1})",    // a text where a number belongs
      R"({"Money":1.5,"LevelNumber":2,"LevelCount":1})",    // not an integer
      R"({"Money":99999999999,"LevelNumber":2,"LevelCount":1})",  // beyond 32 bits
  };
  for (const char* text : cases) {
    EXPECT_THROW(ToDeserialized<PlayerProgress>(text), RecordFormatError) << text;
  }
  // The fault can also sit deeper: here a nested "List" is a plain number where an array belongs.
  EXPECT_THROW(ToDeserialized<SkinProgress>(R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
                                            R"("_openedKillerSkins":{"List":6},"_openedSurvivorSkins":{"List":[1]}})"),
               RecordFormatError);
}

TEST(SkinProgressTest, OpeningAppendsEvenAnOwnedSkinAndWearsIt) {
  SkinProgress skins;
  skins.OpenSkin(SkinTypeId::Stickman, CharacterType::Killer);
  // With the type None neither list grows. For the killer the skin is added although it is already
  // there, which turns [6] into [6,6].
  skins.OpenSkin(SkinTypeId::Among_red, CharacterType::None);
  EXPECT_EQ(skins._openedKillerSkins.List, (std::vector{SkinTypeId::Stickman, SkinTypeId::Stickman}));
  EXPECT_EQ(skins._openedSurvivorSkins.List, (std::vector{SkinTypeId::Among_red}));
  EXPECT_EQ(ToJson(skins),
            R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
            R"("_openedKillerSkins":{"List":[6,6]},"_openedSurvivorSkins":{"List":[1]}})");
}

// The question names no character type, so both lists are searched: one default skin is found on
// the killer's side, the other on the survivor's.
TEST(SkinProgressTest, EitherSideCountsAsOpened) {
  SkinProgress skins;
  EXPECT_TRUE(skins.SkinIsOpened(SkinTypeId::Stickman));
  EXPECT_TRUE(skins.SkinIsOpened(SkinTypeId::Among_red));
  EXPECT_FALSE(skins.SkinIsOpened(SkinTypeId::Blue));
}

}  // namespace
}  // namespace stonewall
