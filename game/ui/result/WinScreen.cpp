/*
 * Registers the win screen as a component; ResultScreen supplies its behaviour.
 */
#include "game/ui/result/WinScreen.h"

#include "platform/content/ComponentRegistry.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(WinScreen)

}  // namespace stonewall
