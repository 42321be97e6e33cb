/*
 * Checks the money and experience rules without starting a game. The wallet tests change the
 * balance in the loaded progress record, let Wallet add or spend, and compare the record, the
 * count for the current match and the balances raised through OnMoneyChanged. The LevelExperience
 * tests use a bare object and count its events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/LevelExperience.h"
#include "game/data/SaveLoadService.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall {
namespace {

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::UseStore(nullptr);
    // Loading comes before any test body because SetMoney writes through the pointer that
    // PlayerProgress() returns.
    saved.LoadProgress();
    wallet.OnMoneyChanged.Subscribe(engine::Handler<int>([this](int balance) { events.push_back(balance); }));
  }
  // Writes the record behind the wallet's back, so it raises no event and adds nothing to the
  // match count.
  void SetMoney(int money) { saved.PlayerProgress()->Money = money; }

  // Declaration order matters: saved is built from saveLoad and wallet from saved.
  SaveLoadService saveLoad;
  SavedDataProvider saved{saveLoad};
  Wallet wallet{saved};
  std::vector<int> events;
};

TEST_F(WalletTest, AddingMoneyRaisesTheNewBalanceAndCountsTheMatch) {
  SetMoney(10);
  wallet.AddMoney(5);
  EXPECT_EQ(wallet.Money(), 15);
  EXPECT_EQ(saved.PlayerProgress()->Money, 15);
  EXPECT_EQ(wallet.MoneyAtCurrentSession(), 5);
  EXPECT_EQ(events, (std::vector<int>{15}));
}

TEST_F(WalletTest, BuyingNeedsTheWholePriceAndDoesNotTouchTheMatchCount) {
  struct Case {
    int balance;
    bool bought;
    int after;
  };
  // The price is 100: an equal balance buys and leaves 0, one coin less is refused with nothing
  // changed, and 250 leaves 150.
  for (const Case c : {Case{100, true, 0}, Case{99, false, 99}, Case{250, true, 150}}) {
    SetMoney(c.balance);
    events.clear();
    EXPECT_EQ(wallet.TryToBuy(100), c.bought) << c.balance;
    EXPECT_EQ(wallet.Money(), c.after);
    EXPECT_EQ(events.size(), c.bought ? 1u : 0u);
  }
  EXPECT_EQ(wallet.MoneyAtCurrentSession(), 0);
}

TEST_F(WalletTest, ResetClearsOnlyTheMatchCount) {
  wallet.AddMoney(20);
  wallet.ResetMoneyEarnedAtCurrentSession();
  EXPECT_EQ(wallet.MoneyAtCurrentSession(), 0);
  EXPECT_EQ(wallet.Money(), 20);
}

TEST(LevelExperienceTest, GainsAtMostOneLevelPerAddition) {
  LevelExperience experience;
  int levelUps = 0;
  int targetSeenAtLevelUp = 0;
  experience.OnLevelUp.Subscribe(engine::Handler<>([&] {
    ++levelUps;
    targetSeenAtLevelUp = experience.TargetExperience();
  }));
  // 25 passes the first target of 10 and also the next one of 20, yet one call gives one level.
  // The total stays 25, so adding 0 compares it with 20 and gives the second level.
  experience.AddExperience(25);
  EXPECT_EQ(experience.CurrentExperienceLevel(), 1);
  EXPECT_EQ(experience.TargetExperience(), 20);
  EXPECT_EQ(targetSeenAtLevelUp, 10);  // handlers still see the old target
  experience.AddExperience(0);
  EXPECT_EQ(experience.CurrentExperienceLevel(), 2);
  EXPECT_EQ(experience.TargetExperience(), 30);
  EXPECT_EQ(levelUps, 2);
}

TEST(LevelExperienceTest, ReachingTheTargetExactlyLevelsUp) {
  LevelExperience experience;
  int changed = 0, levelUps = 0;
  experience.OnExperienceChanged.Subscribe(engine::Handler<>([&] { ++changed; }));
  experience.OnLevelUp.Subscribe(engine::Handler<>([&] { ++levelUps; }));
  experience.AddExperience(9);
  EXPECT_EQ(levelUps, 0);
  experience.AddExperience(1);
  // The change event comes with both additions, the one that levels up included.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(levelUps, 1);
  // The total is not reduced by the level-up; targets are compared with the running sum.
  EXPECT_EQ(experience.CurrentExperience(), 10);
}

}  // namespace
}  // namespace stonewall
