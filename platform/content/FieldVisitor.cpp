/*
 * Passes a Transform field on as its game object, so visitors handle just one kind of object slot.
 */
#include "platform/content/FieldVisitor.h"

namespace engine {

void FieldVisitor::Field(const char* name, Transform*& value) {
  ObjectSlot slot;
  slot.current = value ? &value->gameObject() : nullptr;
  slot.assign = [&value](GameObject* object) { value = object ? &object->transform() : nullptr; };
  ObjectField(name, slot);
}

}  // namespace engine
