#include "game/characters/Skin.h"

#include "platform/content/ComponentRegistry.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Skin)

}  // namespace stonewall
