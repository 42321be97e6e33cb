/*
 * Swaps an image's sprite when the panel announces a switch. Start subscribes to the panel, if one
 * is set, and the handler then picks the sprite from the announced target state.
 */
#include "framework/ui/ECPImageSwitcher.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Image.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(ECPImageSwitcher)

void ECPImageSwitcher::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("ecp", ecp);
  visitor.Field("imageToSwap", imageToSwap);
  visitor.Field("collapsedSprite", collapsedSprite);
  visitor.Field("expandedSprite", expandedSprite);
}

void ECPImageSwitcher::Start() {
  if (ExpandCollapsePanel* panel = ecp.Get()) {
    panel->SubscribeOnStartSwitching(ExpandCollapsePanel::Handler(this, &ECPImageSwitcher::OnStartSwitching));
  }
}

void ECPImageSwitcher::OnStartSwitching(ExpandCollapsePanel::ECPCondition target) {
  engine::Image* image = imageToSwap.Get();
  if (!image) return;
  // Only Collapsed selects the collapsed sprite; the panel announces just Collapsed or Expanded
  // here, not Switching.
  image->sprite = target == ExpandCollapsePanel::ECPCondition::Collapsed ? collapsedSprite : expandedSprite;
}

}  // namespace korva
