/*
 * Registers the light component, passes its fields to a visitor and takes its direction from the
 * object's forward axis on each call, so turning the object turns the light.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(DirectionalLight)

void DirectionalLight::Visit(FieldVisitor& visitor) {
  visitor.Field("color", color);
  visitor.Field("intensity", intensity);
  visitor.Field("ambientColor", ambientColor);
}

glm::vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine
