#include "game/match/BotIndicatorWithPicture.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BotIndicatorWithPicture)

void BotIndicatorWithPicture::Visit(engine::FieldVisitor& visitor) {
  BotIndicator::Visit(visitor);
  visitor.Field("_pictureTransform", _pictureTransform);
}

void BotIndicatorWithPicture::SetIndicatorPosition(engine::Transform& target) {
  BotIndicator::SetIndicatorPosition(target);
  // Upright on the screen whatever way the container has been turned, also when
  // the indicator has just been hidden.
  if (engine::RectTransform* picture = _pictureTransform.Get()) {
    picture->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace stonewall
