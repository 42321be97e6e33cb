/*
 * Writes an earned amount into a text element.
 */
#include "game/building/MoneyEarnedFX.h"

#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(MoneyEarnedFX)

void MoneyEarnedFX::Visit(engine::FieldVisitor& visitor) { visitor.Field("_text", _text); }

void MoneyEarnedFX::Initialize(int count) {
  // Puts one plus sign at index 0, so 5 becomes "+5"; without a text element nothing happens.
  if (engine::Text* text = _text.Get()) text->text = std::to_string(count).insert(0, 1, '+');
}

}  // namespace stonewall
