/*
 * Turns a level's start and finish into named events with parameters and hands them to the current
 * analytics client. Both senders build the parameters first, then report and flush, and the finish
 * event adds the result as text from ToString.
 */
#include "framework/analytics/AnalyticsManager.h"

#include <stdexcept>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/content/ComponentRegistry.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(AnalyticsManager);

std::string ToString(LevelFinishResult result) {
  switch (result) {
    case LevelFinishResult::win:
      return "win";
    case LevelFinishResult::lose:
      return "lose";
    case LevelFinishResult::game_closed:
      return "game_closed";
  }
  // Reached only by a value outside the three enumerators: a cast 3 throws "LevelFinishResult 3
  // has no name".
  throw std::invalid_argument("LevelFinishResult " + std::to_string(static_cast<int>(result)) + " has no name");
}

void AnalyticsManager::SendAppmetricaLevelStart(int lvl, int lvlCount, bool lvlRandom) {
  engine::AnalyticsParams params;
  params.emplace_back("level_number", lvl);
  params.emplace_back("level_count", lvlCount);
  params.emplace_back("level_random", lvlRandom);
  engine::AnalyticsClient& client = engine::AnalyticsClient::Current();
  client.Report("level_start", std::move(params));
  client.Flush();
}

void AnalyticsManager::SendAppmetricaLevelFinish(int lvl, int lvlCount, bool lvlRandom, LevelFinishResult result) {
  engine::AnalyticsParams params;
  params.emplace_back("level_number", lvl);
  params.emplace_back("level_count", lvlCount);
  params.emplace_back("level_random", lvlRandom);
  // An unnamed result throws here, before the client is touched, so no finish event goes out for
  // it.
  params.emplace_back("result", ToString(result));
  engine::AnalyticsClient& client = engine::AnalyticsClient::Current();
  client.Report("level_finish", std::move(params));
  client.Flush();
}

}  // namespace korva
