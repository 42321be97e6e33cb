#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace stonewall {

// Keeps the labels over characters readable and off the player's own character:
// the "YOU" label and the bots' badges grow (bottom edge kept) to at least a share
// of the screen's shorter side however far the camera is, and a badge whose
// rectangle would cross the player's character or its "YOU" is lifted just clear
// (at once, and eased back down when it may); one that would need more than
// _maxLift is faded nearly out instead. The badges are the bots' in the scene on
// the first frame; the work of a frame allocates nothing.
class LabelClearance : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void LateUpdate() override;

  // What the badges must stay clear of: the character's box and the label, in
  // screen pixels (empty while the character is not in front of the camera).
  engine::Rect GuardedRect() const;

  struct BadgeView {
    engine::Rect rect;  // as drawn now, in screen pixels
    float alpha = 1.0f;
    float lift = 0.0f;  // world units above its place
    bool shown = false;
  };
  int BadgeCount() const { return static_cast<int>(_badges.size()); }
  BadgeView Badge(int index) const;

 private:
  // A world-space label this component moves and sizes.
  struct Label {
    engine::Ref<engine::RectTransform> canvas;
    glm::vec3 restPosition{0.0f};  // its own local position and scale as the template has them
    glm::vec3 restScale{1.0f};
    float lift = 0.0f;  // world units above its rest position
  };
  struct TrackedBadge {
    Label label;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::GameObject> container;  // shown while the badge is
  };

  static Label Track(engine::RectTransform& canvas);
  // Back to the rest pose; then where it would show, grown to the least height.
  // Returns the grown rectangle (bottom edge kept) and the lift in pixels that keeps it.
  engine::Rect RestRect(Label& label, float minHeight, float& growLiftPixels, float& scale) const;
  static float PixelsPerUnitUp(const engine::Transform& at);
  static void Place(Label& label, float scale);
  void ClearBadge(TrackedBadge& badge, const engine::Rect& guarded, float minHeight, float dt) const;

  engine::Ref<engine::GameObject> _body;
  engine::Ref<engine::RectTransform> _label;
  float _bodyHeight = 1.7f;       // world units above the character's root
  float _bodyRadius = 0.45f;      // world units around it
  float _margin = 6.0f;           // pixels kept free around the guarded rectangle
  float _maxLift = 1.2f;          // world units a badge may rise to clear the player
  float _fadedAlpha = 0.15f;      // opacity of a badge that cannot rise clear
  float _settleSpeed = 2.0f;      // world units per second a lifted badge sinks back
  float _fadeInSpeed = 4.0f;      // opacity per second a faded badge comes back
  float _minLabelHeight = 0.05f;  // least height of "YOU", as a share of the shorter screen side
  float _minBadgeHeight = 0.05f;  // least height of a badge, likewise
  float _maxGrowth = 2.5f;        // most a label is scaled up

  Label _own;
  std::vector<TrackedBadge> _badges;
};

}  // namespace stonewall
