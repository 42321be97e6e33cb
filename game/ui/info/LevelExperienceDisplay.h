#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace stonewall {

class LevelExperience;

// An experience bar with its level caption: the fill runs from the target last
// reached to the next one. The game does not switch it on yet.
class LevelExperienceDisplay : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  // Follows the counter from now on: fill and caption at once, then on every change.
  void Initialize(LevelExperience& levelExperience);
  void Show();
  void Hide();

  engine::Image* FillImage() const { return _fillImage.Get(); }
  engine::Text* LevelText() const { return _lvlText.Get(); }

 private:
  void OnExperienceChanged();
  void OnLevelUp();
  void UpdateFill();
  void UpdateText();

  engine::Ref<engine::GameObject> _container;
  engine::Ref<engine::Image> _fillImage;
  engine::Ref<engine::Text> _lvlText;
  LevelExperience* _levelExperience = nullptr;
  std::int32_t _lastTargetExperience = 0;
};

}  // namespace stonewall
