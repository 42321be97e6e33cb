#include "platform/nav/NavMeshSource.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/nav/NavMeshWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSource);

void NavMeshSource::Visit(FieldVisitor& v) {
  v.Field("kind", kind);
  v.Field("center", center);
  v.Field("size", size);
}

void NavMeshSource::Awake() { NavMeshWorld::Current(); }

}  // namespace engine
