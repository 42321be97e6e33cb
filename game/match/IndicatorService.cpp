/*
 * Creates one indicator per bot from the template for its side, parents it to this object and
 * hands it the bot and the canvas. From then on each indicator updates itself.
 */
#include "game/match/IndicatorService.h"

#include "game/characters/IBot.h"
#include "game/characters/KillerBot.h"
#include "game/flow/ResourceProvider.h"
#include "game/match/BotIndicator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(IndicatorService)

void IndicatorService::Visit(engine::FieldVisitor& visitor) { visitor.Field("_canvas", _canvas); }

void IndicatorService::Initialize(ResourceProvider& resourceProvider, const std::vector<IBot*>& bots) {
  // Drops only the references; the indicator objects themselves are not destroyed here.
  _indicators.clear();
  _bots.assign(bots.begin(), bots.end());
  // Complete content always sets the canvas and has both templates.
  const engine::Canvas* canvas = _canvas.Get();
  if (!canvas) return;
  for (IBot* bot : bots) {
    // Skipped entries leave no gap: for bots {a, null, b}, the indicator of b is at index 1, so
    // the two lists need not share indices.
    if (!bot) continue;
    const char* path = dynamic_cast<KillerBot*>(bot) ? _botIndicatorKillerPath : _botIndicatorSurvivorPath;
    BotIndicator* indicator = resourceProvider.GetResourceInstance<BotIndicator>(path);
    if (!indicator) continue;
    indicator->transform().SetParent(&transform(), true);
    indicator->Initialize(*bot, *canvas);
    _indicators.emplace_back(indicator);
  }
}

}  // namespace stonewall
