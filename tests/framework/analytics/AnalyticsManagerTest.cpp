/*
 * Checks the exact events the analytics manager sends and that none of them waits in a buffer. The
 * tests call the manager and then read the current AnalyticsClient, which keeps the flushed events
 * in memory along with a count of flushes. Most checks compare whole JSON lines, so the names, the
 * values and the order of the parameters are all fixed.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Engine.h"

namespace korva {
namespace {

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // Turns the flushed events into the client's own JSON lines, oldest first. Events still in the
  // buffer are left out, so an unflushed event shows up as a missing line.
  std::vector<std::string> SentLines() const {
    std::vector<std::string> lines;
    for (const auto& event : engine::AnalyticsClient::Current().flushedInMemory()) {
      lines.push_back(engine::AnalyticsClient::ToJsonLine(event));
    }
    return lines;
  }

  engine::Engine engine;
  // The engine is declared first because members are built in that order, and this line creates a
  // game object in it. The reference does not own the component.
  AnalyticsManager& manager = engine::GameObject::Create("Framework").AddComponent<AnalyticsManager>();
};

TEST_F(AnalyticsManagerTest, LevelStartCarriesItsThreeParametersAndIsFlushedAtOnce) {
  manager.SendAppmetricaLevelStart(7, 12, false);
  const auto& client = engine::AnalyticsClient::Current();
  EXPECT_EQ(client.flushCount(), 1);
  // An empty buffer together with one flush shows that the event went out during the call, with no
  // tick of the engine.
  EXPECT_TRUE(client.buffered().empty());
  EXPECT_EQ(SentLines(), (std::vector<std::string>{
                             R"({"event":"level_start","params":{"level_number":7,"level_count":12,"level_random":false}})"}));
}

TEST_F(AnalyticsManagerTest, LevelFinishAddsTheResultByName) {
  const std::pair<LevelFinishResult, const char*> cases[] = {
      {LevelFinishResult::win, "win"}, {LevelFinishResult::lose, "lose"}, {LevelFinishResult::game_closed, "game_closed"}};
  std::vector<std::string> expected;
  for (const auto& [result, name] : cases) {
    manager.SendAppmetricaLevelFinish(3, 14, true, result);
    // The line is put together from raw strings around the result name. For win it ends in
    // "level_random":true,"result":"win"}}.
    expected.push_back(std::string(R"({"event":"level_finish","params":{"level_number":3,"level_count":14,)") +
                       R"("level_random":true,"result":")" + name + "\"}}");
  }
  EXPECT_EQ(SentLines(), expected);
  // Three events make three flushes, so they are not gathered into one.
  EXPECT_EQ(engine::AnalyticsClient::Current().flushCount(), 3);
}

TEST_F(AnalyticsManagerTest, TwoEventsInARowAreTwoFlushesInTheirOrder) {
  manager.SendAppmetricaLevelFinish(2, 2, false, LevelFinishResult::game_closed);
  manager.SendAppmetricaLevelStart(2, 2, false);
  const auto& sent = engine::AnalyticsClient::Current().flushedInMemory();
  ASSERT_EQ(sent.size(), 2u);
  // The order matters when a cut-off match is reported at start-up: its finish has to precede the
  // new start.
  EXPECT_EQ(sent[0].name, "level_finish");
  EXPECT_EQ(sent[1].name, "level_start");
  EXPECT_EQ(engine::AnalyticsClient::Current().flushCount(), 2);
}

TEST(LevelFinishResultTest, NumbersAndNames) {
  // The numbers are pinned as well as the names, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(LevelFinishResult::win), 0);
  EXPECT_EQ(static_cast<int>(LevelFinishResult::lose), 1);
  EXPECT_EQ(static_cast<int>(LevelFinishResult::game_closed), 2);
  // A value outside the three has no name, and ToString throws instead of returning some default
  // text.
  EXPECT_THROW(ToString(static_cast<LevelFinishResult>(9)), std::invalid_argument);
}

}  // namespace
}  // namespace korva
