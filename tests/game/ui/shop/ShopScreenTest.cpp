/*
 * Drives the shop screen from opening to closing and checks what the player sees, hears, owns and
 * has stored. Taps go through the fixture; the outcome is read from the shop's tabs, cells,
 * preview and apply button, from the list of sounds played, and from the progress objects.
 * Progress lives in two places, the live objects and the saved preferences, and several tests
 * depend on the two differing until a save. Tests that open the shop more than once enter the
 * start screen state in between, so every pass begins with a new shop.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShopFixture.h"
#include "game/characters/Skin.h"
#include "game/characters/Weapon.h"
#include "game/flow/states/StartScreenState.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall::shoptest {
namespace {

using Look = ShopApplyButton::Look;

// A missing component counts as not shown. The check reads the object's own active flag, so a
// hidden parent does not change the answer.
bool Shown(const engine::Component* component) { return component && component->gameObject().activeSelf(); }

// The skin record as the store holds it.
nlohmann::json StoredSkinProgress() { return nlohmann::json::parse(engine::PlayerPrefs::GetString("SkinProgress", "{}")); }

class ShopScreenTest : public ShopFixture {
 protected:
  // Both helpers ask the shop again on every call instead of keeping a reference, because some
  // tests close and reopen it.
  ShopApplyButton& apply() const { return *shop->ApplyButton(); }
  const SkinData* Previewed() const { return shop->Preview()->CurrentSkinData(); }
};

TEST_F(ShopScreenTest, OpensOnTheSurvivorTabWithTheWornSkinSelectedPreviewedAndAppliedLook) {
  Open();
  ShopTab& survivors = *shop->SurvivorShopTab();
  ShopTab& killers = *shop->KillerShopTab();
  EXPECT_EQ(shop->CurrentShopTab(), &survivors);
  EXPECT_TRUE(survivors.Container()->activeSelf());
  EXPECT_FALSE(killers.Container()->activeSelf());
  EXPECT_EQ(survivors.ButtonImage()->sprite, survivors.DefaultSprite());
  EXPECT_EQ(killers.ButtonImage()->sprite, killers.ClosedSprite());

  SkinCell& red = Cell(SkinTypeId::Among_red);
  EXPECT_EQ(shop->CurrentSkinCell(), &red);
  // Red's own focus colours serve as the reference for both cells, which also requires that green
  // uses the same unfocused colour as red.
  EXPECT_EQ(red.BgImage()->color, red.FocusColor());
  EXPECT_EQ(Cell(SkinTypeId::Among_green).BgImage()->color, red.UnfocusColor());
  // Owned skins keep the template's open cell; the others are locked.
  EXPECT_FALSE(red.Lock()->activeSelf());
  EXPECT_TRUE(Cell(SkinTypeId::Among_purple).Lock()->activeSelf());
  EXPECT_TRUE(Cell(SkinTypeId::Among_green).Lock()->activeSelf());

  ASSERT_NE(Previewed(), nullptr);
  EXPECT_EQ(Previewed()->SkinTypeId, SkinTypeId::Among_red);
  // The skin hangs directly under the preview object, not under the cell that chose it.
  EXPECT_EQ(&shop->Preview()->CurrentSkin()->transform().parent()->gameObject(), &shop->Preview()->gameObject());
  EXPECT_EQ(apply().CurrentLook(), Look::Applied);
  // Comparing the whole list also proves that nothing else played, in particular no button click.
  EXPECT_EQ(Sounds(), std::vector<AudioDataType>{AudioDataType::SwitchSkin}) << "no click on opening";

  // The content grows in from nothing.
  EXPECT_FLOAT_EQ(shop->Content()->transform().localScale().x, 0.0f);
  // Waiting exactly the scale duration must be enough to reach full size.
  Seconds(ShopScreen::ScaleDuration);
  EXPECT_FLOAT_EQ(shop->Content()->transform().localScale().x, 1.0f);
}

TEST_F(ShopScreenTest, TheKillerTabOpensFromTheThirdLevel) {
  struct Case {
    int levelNumber;
    bool opens;
  };
  // Levels 2 and 3 are the two sides of the boundary. The locked pass runs first and leaves the
  // survivor tab current.
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.levelNumber);
    player().LevelNumber = c.levelNumber;
    OpenSettled();
    EXPECT_EQ(shop->KillerLock()->activeSelf(), !c.opens);
    EXPECT_EQ(shop->KillerUnlock()->activeSelf(), c.opens);
    // Opening the shop has already played a sound, so the list is emptied to hold just what the
    // tap causes.
    device->played.clear();
    Tap(*shop->KillerTabButton());
    // A tap on the locked tab is ignored completely: no click, no tab change and no new preview.
    if (!c.opens) {
      EXPECT_EQ(shop->CurrentShopTab(), shop->SurvivorShopTab());
      EXPECT_TRUE(Sounds().empty());
      EXPECT_EQ(Previewed()->SkinTypeId, SkinTypeId::Among_red);
    } else {
      EXPECT_EQ(shop->CurrentShopTab(), shop->KillerShopTab());
      EXPECT_TRUE(shop->KillerShopTab()->Container()->activeSelf());
      EXPECT_FALSE(shop->SurvivorShopTab()->Container()->activeSelf());
      EXPECT_EQ(shop->SurvivorShopTab()->ButtonImage()->sprite, shop->SurvivorShopTab()->ClosedSprite());
      EXPECT_EQ((Sounds()), (std::vector<AudioDataType>{AudioDataType::ButtonClick, AudioDataType::SwitchSkin}));
      // Opening the tab selects the killer skin being worn, not the first cell; Stickman comes
      // last in that tab.
      EXPECT_EQ(Previewed()->SkinTypeId, SkinTypeId::Stickman);
      EXPECT_EQ(shop->CurrentSkinCell(), &Cell(SkinTypeId::Stickman));
      EXPECT_TRUE(Cell(SkinTypeId::Blue).Lock()->activeSelf());
      EXPECT_TRUE(Cell(SkinTypeId::HuggyWuggy).Lock()->activeSelf());
      EXPECT_FALSE(Cell(SkinTypeId::Stickman).Lock()->activeSelf());
      // The preview's killer carries no weapon.
      const Skin* skin = shop->Preview()->CurrentSkin();
      // A skin may have no weapon at all, which is fine here; one that exists must be switched
      // off.
      if (const Weapon* weapon = skin->Weapon.Get()) {
        EXPECT_FALSE(weapon->gameObject().activeSelf());
      }
    }
    game.stateMachine().Enter<StartScreenState>();
    Frames(1);
  }
}

TEST_F(ShopScreenTest, TheApplyButtonShowsOneOfItsLooksForTheSelectedSkin) {
  struct Case {
    const char* what;
    SkinTypeId skin;
    bool owned;
    int money;
    Look look;
    bool gloss;
  };
  // The price comes from the catalogue, so the cases around it stay right when it changes. It must
  // be above zero, or the case one short of it would ask for negative money.
  const int price = skins->GetSkinData(SkinTypeId::Among_green)->Price;
  ASSERT_GT(price, 0);
  // Ownership decides before money does: the owned and worn cases have no money and still show
  // their text. For an unowned skin the boundary is inclusive, so with a price of 100, 99 is not
  // enough and 100 is.
  const Case cases[] = {
      {"worn", SkinTypeId::Among_red, true, 0, Look::Applied, false},
      {"worn on the other side", SkinTypeId::Stickman, true, 0, Look::Applied, false},
      {"owned", SkinTypeId::Among_green, true, 0, Look::Bought, false},
      {"one short of the price", SkinTypeId::Among_green, false, price - 1, Look::NotEnoughMoney, false},
      {"exactly the price", SkinTypeId::Among_green, false, price, Look::Price, true},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting each case from default progress drops the green skin that an earlier case may have
    // added. Red and Stickman need no adding, as the defaults already own and wear them.
    skinProgress() = SkinProgress();
    if (c.owned && c.skin == SkinTypeId::Among_green) skinProgress()._openedSurvivorSkins.List.push_back(c.skin);
    player().Money = c.money;
    // From the applied look, whose gloss is hidden.
    apply().Set(skins->GetSkinData(SkinTypeId::Among_red));
    apply().Set(skins->GetSkinData(c.skin));
    EXPECT_EQ(apply().CurrentLook(), c.look);
    EXPECT_EQ(apply().BgImage()->sprite, apply().SpriteOf(c.look));
    EXPECT_NE(apply().SpriteOf(c.look), nullptr);
    // The message and the price exclude each other: worn and owned skins show a word, the two
    // unowned looks show a number.
    const bool message = c.look == Look::Applied || c.look == Look::Bought;
    EXPECT_EQ(Shown(apply().MessageText()), message);
    EXPECT_EQ(Shown(apply().PriceText()), !message);
    if (message) {
      EXPECT_EQ(apply().MessageText()->text, c.look == Look::Applied ? "Applied" : "Apply");
    } else {
      EXPECT_EQ(apply().PriceText()->text, std::to_string(price));
    }
    EXPECT_EQ(apply().Gloss()->activeSelf(), c.gloss);
    // Too dear reads as not buyable: a grey button with the price in red; the
    // buyable price stays on green.
    const glm::vec4 button = apply().BgImage()->color;
    // Read in every case, even when the price text is hidden; it must then not be red either. The
    // margins of 0.2 and 0.3 test for a clearly dominant channel and leave the exact shade free.
    const glm::vec4 priceColour = apply().PriceText()->color;
    const bool greenButton = button.g > button.r + 0.2f && button.g > button.b + 0.2f;
    EXPECT_EQ(greenButton, c.look != Look::NotEnoughMoney);
    EXPECT_EQ(priceColour.r > priceColour.g + 0.3f && priceColour.r > priceColour.b + 0.3f,
              c.look == Look::NotEnoughMoney);
  }
  // Only the owned look leaves the gloss as it was: shown after the price look.
  skinProgress() = SkinProgress();
  // Passes through the price look first, which turns the gloss on. Going from there to owned must
  // leave it on, whereas the loop above reached owned from the applied look and found it off.
  player().Money = price;
  apply().Set(skins->GetSkinData(SkinTypeId::Among_green));
  skinProgress()._openedSurvivorSkins.List.push_back(SkinTypeId::Among_green);
  apply().Set(skins->GetSkinData(SkinTypeId::Among_green));
  EXPECT_EQ(apply().CurrentLook(), Look::Bought);
  EXPECT_TRUE(apply().Gloss()->activeSelf());
}

TEST_F(ShopScreenTest, BuyingWithExactlyThePriceOwnsWearsAndSavesAndTooLittleChangesNothing) {
  const SkinData& green = *skins->GetSkinData(SkinTypeId::Among_green);
  // The failing purchase comes first because it must change nothing, so the second pass starts
  // with the same skins.
  for (const int short_ : {1, 0}) {
    SCOPED_TRACE(short_ ? "one short" : "exactly the price");
    player().Money = green.Price - short_;
    // Puts the starting money into the store too, so the zero found there after the purchase can
    // come only from the purchase itself.
    saved->SaveProgress();
    OpenSettled();
    Tap(Cell(SkinTypeId::Among_green));
    EXPECT_EQ(shop->CurrentSkinCell(), &Cell(SkinTypeId::Among_green));
    EXPECT_EQ(Previewed()->SkinTypeId, SkinTypeId::Among_green);
    // Selecting the cell makes its own sounds; clear them so the list holds the purchase alone.
    device->played.clear();
    Tap(apply());
    if (short_) {
      // The click belongs to the button press and is heard even when the purchase is refused.
      EXPECT_EQ(Sounds(), std::vector<AudioDataType>{AudioDataType::ButtonClick}) << "only the click";
      EXPECT_EQ(wallet->Money(), green.Price - 1);
      EXPECT_FALSE(skinProgress().SkinIsOpened(SkinTypeId::Among_green));
      EXPECT_EQ(skinProgress().CurrentSurvivorSkinTypeId, SkinTypeId::Among_red);
      EXPECT_EQ(apply().CurrentLook(), Look::NotEnoughMoney);
      EXPECT_TRUE(Cell(SkinTypeId::Among_green).Lock()->activeSelf());
    } else {
      EXPECT_EQ((Sounds()), (std::vector<AudioDataType>{AudioDataType::ButtonClick, AudioDataType::BuySkin}));
      // Paying exactly the price leaves nothing, and the skin is worn at once without a second
      // press.
      EXPECT_EQ(wallet->Money(), 0);
      EXPECT_TRUE(skinProgress().SkinIsOpened(SkinTypeId::Among_green));
      EXPECT_EQ(skinProgress().CurrentSurvivorSkinTypeId, SkinTypeId::Among_green);
      EXPECT_EQ(apply().CurrentLook(), Look::Applied);
      EXPECT_FALSE(Cell(SkinTypeId::Among_green).Lock()->activeSelf());
      // Saved at once: money and the skin reach the store.
      EXPECT_EQ(StoredSkinProgress()["CurrentSurvivorSkinTypeId"], static_cast<int>(SkinTypeId::Among_green));
      // Read back from the preferences with no save called by the test, so buying must have saved
      // by itself.
      EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString("PlayerProgress"))["Money"], 0);
    }
    // Leaves the shop and lets a frame pass, so the next round opens a fresh one.
    game.stateMachine().Enter<StartScreenState>();
    Frames(1);
  }
}

TEST_F(ShopScreenTest, ApplyingAnOwnedSkinWearsItAtOnceButStoresItOnlyWithTheNextSave) {
  // Owned but not worn, which is what gives the button its apply look. The save that follows puts
  // the red skin into the store as the worn one, the value checked later.
  skinProgress()._openedSurvivorSkins.List.push_back(SkinTypeId::Among_purple);
  saved->SaveProgress();
  OpenSettled();
  Tap(Cell(SkinTypeId::Among_purple));
  EXPECT_EQ(apply().CurrentLook(), Look::Bought);
  Tap(apply());
  EXPECT_EQ(apply().CurrentLook(), Look::Applied);
  EXPECT_EQ(skinProgress().CurrentSurvivorSkinTypeId, SkinTypeId::Among_purple);
  EXPECT_EQ(skins->GetPlayerSkinData(CharacterType::Survivor)->SkinTypeId, SkinTypeId::Among_purple);
  // The live progress already says purple while the store still says red: applying, unlike buying,
  // does not save.
  EXPECT_EQ(StoredSkinProgress()["CurrentSurvivorSkinTypeId"], static_cast<int>(SkinTypeId::Among_red));
  saved->SaveProgress();
  EXPECT_EQ(StoredSkinProgress()["CurrentSurvivorSkinTypeId"], static_cast<int>(SkinTypeId::Among_purple));
}

TEST_F(ShopScreenTest, PressingTheOpenTabAgainReplaysItAndGoesBackToTheWornSkinWithoutAClick) {
  OpenSettled();
  // Selects a skin that is not worn, so the return to the worn one can be seen.
  Tap(Cell(SkinTypeId::Among_green));
  EXPECT_EQ(Previewed()->SkinTypeId, SkinTypeId::Among_green);
  EXPECT_EQ(Cell(SkinTypeId::Among_red).BgImage()->color, Cell(SkinTypeId::Among_red).UnfocusColor());
  device->played.clear();
  Tap(*shop->SurvivorTabButton());
  // Switching to the other tab gives a click and then the skin sound; pressing the open tab gives
  // the skin sound alone.
  EXPECT_EQ(Sounds(), std::vector<AudioDataType>{AudioDataType::SwitchSkin});
  EXPECT_EQ(Previewed()->SkinTypeId, SkinTypeId::Among_red);
  EXPECT_EQ(shop->CurrentSkinCell(), &Cell(SkinTypeId::Among_red));
  EXPECT_EQ(Cell(SkinTypeId::Among_green).BgImage()->color, Cell(SkinTypeId::Among_green).UnfocusColor());
  EXPECT_TRUE(shop->SurvivorShopTab()->Container()->activeSelf());

  // The cells bounce in again one after another: the first is growing while the last still waits.
  const ShopTab& tab = *shop->SurvivorShopTab();
  // Looks the cell up anew at each call and returns its horizontal scale, which stands for the
  // whole bounce.
  auto scaleOf = [&](std::size_t i) { return tab.GetSkinCells()[i].Get()->transform().localScale().x; };
  EXPECT_FLOAT_EQ(scaleOf(0), 0.0f);
  // Half a step past the start delay the first cell has begun to grow, while the third, two steps
  // behind it, is still at zero.
  Seconds(ShopTab::BounceStartDelay + 0.5f * tab.bounceDelayDelta);
  EXPECT_GT(scaleOf(0), 0.0f);
  EXPECT_FLOAT_EQ(scaleOf(2), 0.0f);
  // Together with the wait above this makes the start delay, two and a half steps and one bounce.
  // The third cell needs the start delay, two steps and one bounce, so it ends with half a step to
  // spare.
  Seconds(tab.bounceDuration + 2 * tab.bounceDelayDelta);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scaleOf(i), 1.0f);
}

TEST_F(ShopScreenTest, ClosingShrinksTheShopThenReturnsToTheStartScreenOnce) {
  OpenSettled();
  // Counted after the shop has opened, so the difference below covers closing only.
  const std::size_t entered = game.statesEntered().size();
  device->played.clear();
  Tap(*shop->CloseButton());
  Frames(3);
  // A second press while the shop is still shrinking. It clicks audibly but must not start another
  // close, or the start screen would be entered twice.
  Tap(*shop->CloseButton());
  EXPECT_EQ((Sounds()), (std::vector<AudioDataType>{AudioDataType::ButtonClick, AudioDataType::ButtonClick}));
  EXPECT_EQ(game.statesEntered().size(), entered) << "not before the shrink ends";
  EXPECT_LT(shop->Content()->transform().localScale().x, 1.0f);
  Seconds(ShopScreen::ScaleDuration);
  // Exactly one more state, although the button was pressed twice.
  ASSERT_EQ(game.statesEntered().size(), entered + 1);
  EXPECT_EQ(game.statesEntered().back(), "StartScreenState");
  Frames(1);
  EXPECT_EQ(game.stateMachine().GetState<ShopScreenState>().Screen(), nullptr) << "the shop is gone with its state";
}

}  // namespace
}  // namespace stonewall::shoptest
