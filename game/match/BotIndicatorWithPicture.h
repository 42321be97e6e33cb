#pragma once
#include "game/match/BotIndicator.h"

namespace engine {
class RectTransform;
}

namespace stonewall {

// An indicator whose picture stays upright while its container turns the arrow
// towards the bot.
class BotIndicatorWithPicture : public BotIndicator {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  engine::RectTransform* PictureTransform() const { return _pictureTransform.Get(); }

 protected:
  void SetIndicatorPosition(engine::Transform& target) override;

 private:
  engine::Ref<engine::RectTransform> _pictureTransform;
};

}  // namespace stonewall
