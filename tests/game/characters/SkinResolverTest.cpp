/*
 * Checks which skin a resolver puts on its character, and what becomes of the one it replaces,
 * using the game's own catalogue and progress held in memory. The fixture loads the progress,
 * builds the catalogue over it and hands that to the resolver; the tests then ask for a player's
 * skin, a random one, a given one or none. A new skin appears at once as a child of the character,
 * while the old one stays until the frame ends. Counting children before and after a tick
 * therefore tells whether replacement works.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CharacterTestKit.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/characters/Weapon.h"
#include "game/data/SaveLoadService.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/data/SkinDataProvider.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"

namespace stonewall::charactertest {
namespace {

// A character's resolver over the game's own skin catalogue (content/), with fresh
// progress kept in memory.
class SkinResolverTest : public ::testing::Test {
 protected:
  SkinResolverTest() : scene(engine.scenes().CreateScene("Arena")) {
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    // The store is switched before anything is deleted, so the deletion falls on the in-memory
    // preferences. Progress is loaded only after that, and starts fresh.
    engine::PlayerPrefs::UseStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    saved.LoadProgress();
    catalogue = std::make_unique<SkinDataProvider>(saved);
    character = &engine::GameObject::Create("Character", &scene);
    // Away from the origin, so that a skin's local place and its world place differ and a mix-up
    // of the two would show.
    character->transform().SetPosition({10.0f, 0.0f, 5.0f});
    resolver = &character->AddComponent<SkinResolver>();
    resolver->Initialize(*catalogue);
  }
  // The preferences are shared by the whole process, so what one test leaves behind would reach
  // the next.
  ~SkinResolverTest() override { engine::PlayerPrefs::DeleteAll(); }

  // Where a skin's object stands: under the resolver, alive, not yet destroyed.
  std::size_t SkinsUnderResolver() const { return character->transform().childCount(); }

  engine::Engine engine;
  engine::Scene& scene;
  SaveLoadService saveLoad;
  SavedDataProvider saved{saveLoad};
  // Built in the constructor body, as the progress it works on must be loaded first.
  std::unique_ptr<SkinDataProvider> catalogue;
  engine::GameObject* character = nullptr;
  SkinResolver* resolver = nullptr;
};

TEST_F(SkinResolverTest, PlayerWearsTheSkinChosenForThatSide) {
  // Changed after the catalogue and the resolver were set up, so the choice has to be looked up
  // when the skin is put on, not remembered from the start.
  saved.SkinProgress()->CurrentKillerSkinTypeId = SkinTypeId::HuggyWuggy;
  saved.SkinProgress()->CurrentSurvivorSkinTypeId = SkinTypeId::Among_green;
  struct Case {
    CharacterType side;
    SkinTypeId expected;
    const char* templateName;
  };
  // Each side has its own saved choice. A character without a side is given the survivor's.
  const Case cases[] = {
      {CharacterType::Killer, SkinTypeId::HuggyWuggy, "HuggyWuggy"},
      {CharacterType::Survivor, SkinTypeId::Among_green, "Among_green"},
      {CharacterType::None, SkinTypeId::Among_green, "Among_green"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    resolver->SetPlayerSkin(c.side);
    Skin* skin = resolver->CurrentSkin();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(resolver->CurrentSkinData(), nullptr);
    EXPECT_EQ(resolver->CurrentSkinData()->SkinTypeId, c.expected);
    EXPECT_EQ(skin->gameObject().name(), c.templateName);
    EXPECT_EQ(skin->transform().parent(), &character->transform());
    const engine::Transform& original = resolver->CurrentSkinData()->Prefab.Get()->transform();
    EXPECT_EQ(skin->transform().localPosition(), original.localPosition()) << "the template's local place kept";
    EXPECT_EQ(skin->transform().localScale(), original.localScale());
    // Lets the previous row's skin go; until then both would be counted.
    engine.Tick(0.02f);
    EXPECT_EQ(SkinsUnderResolver(), 1u);
  }
}

TEST_F(SkinResolverTest, BotsWearRandomSkinsOfTheirOwnSide) {
  // A fixed seed makes the draws repeat from run to run.
  engine::Random::InitState(7);
  struct Case {
    CharacterType side;
    std::set<SkinTypeId> allowed;
  };
  const Case cases[] = {
      {CharacterType::Killer, {SkinTypeId::Blue, SkinTypeId::HuggyWuggy, SkinTypeId::Stickman}},
      {CharacterType::Survivor, {SkinTypeId::Among_red, SkinTypeId::Among_purple, SkinTypeId::Among_green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    std::set<SkinTypeId> seen;
    // Enough draws for all three skins of a side to turn up: with even odds, the chance that one
    // is missing after 40 is below one in a million.
    for (int draw = 0; draw < 40; ++draw) {
      resolver->SetRandomSkin(c.side);
      ASSERT_NE(resolver->CurrentSkin(), nullptr);
      const SkinData& data = *resolver->CurrentSkinData();
      EXPECT_EQ(data.CharacterType, c.side);
      EXPECT_TRUE(c.allowed.count(data.SkinTypeId)) << static_cast<int>(data.SkinTypeId);
      seen.insert(data.SkinTypeId);
      engine.Tick(0.02f);
      EXPECT_EQ(SkinsUnderResolver(), 1u);
    }
    EXPECT_EQ(seen, c.allowed) << "every skin of the side turns up";
  }
}

TEST_F(SkinResolverTest, OnlyTheLastOfSeveralSkinsInAFrameRemains) {
  resolver->SetPlayerSkin(CharacterType::Killer);
  engine.Tick(0.02f);
  resolver->SetSkin(catalogue->GetSkinData(SkinTypeId::Blue));
  resolver->SetSkin(catalogue->GetSkinData(SkinTypeId::Among_purple));
  // The killer skin from the earlier frame, Blue and Among_purple are all still children here,
  // though only the last one is current.
  EXPECT_EQ(SkinsUnderResolver(), 3u) << "the replaced ones go at the end of the frame";
  engine.Tick(0.02f);
  // Stops the test on a wrong count, since the first child is read next.
  ASSERT_EQ(SkinsUnderResolver(), 1u);
  EXPECT_EQ(character->transform().GetChild(0).gameObject().name(), "Among_purple");
  EXPECT_EQ(&resolver->CurrentSkin()->gameObject(), &character->transform().GetChild(0).gameObject());

  // A catalogue miss makes no skin; the old one still goes.
  resolver->SetSkin(catalogue->GetSkinData(SkinTypeId::none));
  // The current skin is cleared at once, while the old object stays under the resolver until the
  // tick below.
  EXPECT_EQ(resolver->CurrentSkin(), nullptr);
  engine.Tick(0.02f);
  EXPECT_EQ(SkinsUnderResolver(), 0u);
}

TEST_F(SkinResolverTest, ShopPreviewSizesAndPlacesTheSkin) {
  struct Case {
    const char* name;
    float shopSize;
    glm::vec3 shopLocalPosition;
    glm::vec3 expectedPosition;
  };
  // A shop position of zero counts as not set, so the first row keeps the template's (0, 0.5, 0)
  // and takes only the size. The second row replaces both.
  const Case cases[] = {
      {"no shop position: the template's stays", 2.0f, glm::vec3(0.0f), glm::vec3(0.0f, 0.5f, 0.0f)},
      {"shop position", 0.5f, glm::vec3(1.0f, 2.0f, -3.0f), glm::vec3(1.0f, 2.0f, -3.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinData data;
    data.Prefab = engine::Prefab<Skin>(SkinTemplate("Preview", 1.0f, {0.0f, 0.5f, 0.0f}));
    data.ShopSize = c.shopSize;
    data.ShopLocalPosition = c.shopLocalPosition;
    resolver->SetSkin(&data);
    Skin& skin = *resolver->CurrentSkin();
    // Putting the skin on does not apply the shop values; the two calls below do that, and both
    // need a current skin to work on.
    EXPECT_EQ(skin.transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    resolver->SetShopSize();
    resolver->SetShopLocalPosition();
    EXPECT_EQ(skin.transform().localScale(), glm::vec3(c.shopSize));
    EXPECT_EQ(skin.transform().localPosition(), c.expectedPosition);

    skin.HideWeapon();
    ASSERT_NE(skin.Weapon.Get(), nullptr);
    // Only the weapon's object is switched off. The skin stays active, and its weapon can still be
    // reached through the reference.
    EXPECT_FALSE(skin.Weapon->gameObject().activeSelf());
    EXPECT_TRUE(skin.gameObject().activeSelf());
    // The SkinData belongs to this round of the loop, so its skin is taken off and destroyed
    // before the data goes out of scope.
    resolver->SetSkin(nullptr);
    engine.Tick(0.02f);
  }

  // A skin without a weapon hides nothing.
  resolver->SetPlayerSkin(CharacterType::Survivor);
  Skin& plain = *resolver->CurrentSkin();
  EXPECT_EQ(plain.Weapon.Get(), nullptr);
  plain.HideWeapon();
  EXPECT_TRUE(plain.gameObject().activeSelf());
}

}  // namespace
}  // namespace stonewall::charactertest
