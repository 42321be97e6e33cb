#include "game/ui/info/PlayerInfoScreen.h"

#include "game/flow/LevelInfoProvider.h"
#include "game/match/Level.h"
#include "game/ui/info/LevelExperienceDisplay.h"
#include "game/ui/info/MoneyDisplay.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(PlayerInfoScreen)

void PlayerInfoScreen::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_moneyDisplay", _moneyDisplay);
  visitor.Field("_levelExperienceDisplay", _levelExperienceDisplay);
}

void PlayerInfoScreen::Initialize(Wallet& wallet, LevelInfoProvider& levelInfoProvider) {
  if (stonewall::MoneyDisplay* money = _moneyDisplay.Get()) money->Initialize(wallet);
  // The screen listens for the match start, though nothing on it changes then yet.
  // The level goes with its scene, this screen too; a handler made from the
  // screen is skipped once the screen is gone.
  if (Level* level = levelInfoProvider.CurrentLevel()) level->OnLevelStart.Subscribe(this, &PlayerInfoScreen::OnLevelStart);
}

void PlayerInfoScreen::OnLevelStart() {}

}  // namespace stonewall
