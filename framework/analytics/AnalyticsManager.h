#pragma once
#include "framework/analytics/LevelFinishResult.h"
#include "platform/core/Component.h"

namespace korva {

// Reports the start and the end of every level to the analytics client, each
// event flushed on its own. The flow states decide what to report.
class AnalyticsManager : public engine::Component {
 public:
  void Initialize() {}

  void SendAppmetricaLevelStart(int lvl, int lvlCount, bool lvlRandom);
  void SendAppmetricaLevelFinish(int lvl, int lvlCount, bool lvlRandom, LevelFinishResult result);
};

}  // namespace korva
