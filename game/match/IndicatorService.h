#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Canvas;
}

namespace stonewall {

class BotIndicator;
class IBot;
class ResourceProvider;

// Creates an off-screen indicator for every bot it is given, as children of its
// own transform. It sits on the level's indicator canvas (Prefabs/UI/IndicatorCanvas),
// which has no CanvasScaler: the indicators are placed in screen pixels, so one
// canvas unit must be one pixel, and the canvas's centre is the screen's.
class IndicatorService : public engine::Behaviour {
 public:
  static constexpr const char* _botIndicatorSurvivorPath = "Prefabs/UI/BotIndicatorSurvivor";
  static constexpr const char* _botIndicatorKillerPath = "Prefabs/UI/BotIndicatorKiller";

  void Visit(engine::FieldVisitor& visitor) override;

  // Once per level, after the player has been placed: the killer template for a
  // KillerBot, the survivor template for any other bot, in the order given.
  void Initialize(ResourceProvider& resourceProvider, const std::vector<IBot*>& bots);

  // The indicators created, in the order of the bots.
  const std::vector<engine::Ref<BotIndicator>>& Indicators() const { return _indicators; }
  engine::Canvas* Canvas() const { return _canvas.Get(); }

 private:
  engine::Ref<engine::Canvas> _canvas;
  std::vector<engine::Ref<IBot>> _bots;
  std::vector<engine::Ref<BotIndicator>> _indicators;
};

}  // namespace stonewall
