#pragma once
#include <memory>

#include "framework/ui/ExpandCollapsePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace korva {

// A picture that follows a panel: it changes as soon as a switch begins (the
// panel's first animation at creation leaves it alone).
class ECPImageSwitcher : public engine::Behaviour {
 public:
  engine::Ref<ExpandCollapsePanel> ecp;
  engine::Ref<engine::Image> imageToSwap;
  std::shared_ptr<engine::Sprite> collapsedSprite;
  std::shared_ptr<engine::Sprite> expandedSprite;

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

 private:
  void OnStartSwitching(ExpandCollapsePanel::ECPCondition target);
};

}  // namespace korva
