/*
 * Registers the game-over screen as a component; ResultScreen supplies its behaviour.
 */
#include "game/ui/result/GameOverScreen.h"

#include "platform/content/ComponentRegistry.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(GameOverScreen)

}  // namespace stonewall
