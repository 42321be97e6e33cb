#include "game/match/CharacterSpawner.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CharacterSpawner)

void CharacterSpawner::Visit(engine::FieldVisitor& visitor) { visitor.Field("CharacterType", CharacterType); }

}  // namespace stonewall
