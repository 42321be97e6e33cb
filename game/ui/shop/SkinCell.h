#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace stonewall {

class SkinData;

// One skin of a shop tab: its icon on a background that shows whether it is
// selected, and a lock with the price while the skin is not owned.
class SkinCell : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  // Wires the cell's own button and fills the icon and price from the skin.
  void Awake() override;

  // Raised by Pressed, with this cell.
  engine::HandlerList<SkinCell*> OnPressed;
  std::shared_ptr<stonewall::SkinData> SkinData;

  void Pressed();
  void EnableFocus();
  void DisableFocus();
  void EnableLock();
  void DisableLock();

  engine::GameObject* Lock() const { return _lock.Get(); }
  engine::Image* BgImage() const { return _bgImage.Get(); }
  glm::vec4 FocusColor() const { return _focusColor; }
  glm::vec4 UnfocusColor() const { return _unfocusColor; }

 private:
  glm::vec4 _unfocusColor{1.0f};
  glm::vec4 _focusColor{1.0f};
  engine::Ref<engine::Image> _bgImage;
  engine::Ref<engine::GameObject> _lock;
  // Not part of the cell's behaviour, only its template's wiring and looks.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _priceText;
};

}  // namespace stonewall
