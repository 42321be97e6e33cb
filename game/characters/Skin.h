#pragma once
#include "platform/core/Component.h"

namespace stonewall {

// The root of a character model that a skin's template carries.
class Skin : public engine::Behaviour {};

}  // namespace stonewall
