#include <gtest/gtest.h>

#include <utility>

#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/Services.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/flow/states/LoadLevelState.h"
#include "game/flow/states/ShopScreenState.h"
#include "game/flow/states/StartScreenState.h"
#include "game/support/GameHarness.h"

namespace stonewall {
namespace {

// The screens, characters and levels that come and go listen to events that
// live as long as the game (the wallet's balance, the state machine's
// entries): each ends its subscription when it goes, so those lists do not
// grow however often the game goes round.
TEST(ListenerLifetimeTest, WhatComesAndGoesLeavesTheLongLivedEventsAsTheyWere) {
  testing::GameHarness game;
  game.Start();
  Wallet& wallet = *Services::Container().Single<Wallet>();
  const auto listeners = [&] {
    return std::pair(wallet.OnMoneyChanged.Count(), GameStateMachine::OnStateEntered.Count());
  };
  const auto goRound = [&] {
    game.stateMachine().Enter<ShopScreenState>();
    game.Frames(30);
    game.stateMachine().Enter<StartScreenState>();
    game.Frames(30);
    game.stateMachine().Enter<InitializePlayerAsSurvivor>();
    game.Frames(120);  // into the match
    game.stateMachine().Enter<LoadLevelState>();
    game.Frames(5);
  };
  goRound();
  const auto settled = listeners();
  for (int round = 0; round < 3; ++round) goRound();
  EXPECT_EQ(listeners(), settled);
}

}  // namespace
}  // namespace stonewall
