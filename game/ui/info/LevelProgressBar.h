#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace stonewall {

class SavedDataProvider;

// Where the saved level stands within its group of five: the passed cells, the
// current one pulsing, the group's icon and the next group's, and a caption.
class LevelProgressBar : public engine::Behaviour {
 public:
  static constexpr const char* Level = "Level ";
  static constexpr int CellsPerGroup = 5;

  void Visit(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // Set up once per start screen from the saved level number (1 or more).
  void Initialize(SavedDataProvider& savedDataProvider);

  const std::vector<engine::Ref<engine::Image>>& CellImages() const { return _cellImages; }
  engine::Image* CurrentLevelIcon() const { return _currentLevelIcon.Get(); }
  engine::Image* NextLevelIcon() const { return _nextLevelIcon.Get(); }
  engine::Text* LevelText() const { return _levelText.Get(); }
  const std::vector<std::shared_ptr<engine::Sprite>>& LevelIcons() const { return _levelIcons; }
  const glm::vec4& CompletedColor() const { return _completedColor; }
  const glm::vec4& CurrentColor() const { return _currentColor; }
  const engine::TweenHandle& CurrentLevelCellTween() const { return _currentLevelCellTween; }

 private:
  void SetupCells(int levelNumber);

  std::vector<engine::Ref<engine::Image>> _cellImages;
  engine::Ref<engine::Image> _currentLevelIcon;
  engine::Ref<engine::Image> _nextLevelIcon;
  engine::Ref<engine::Text> _levelText;
  glm::vec4 _completedColor{1.0f};
  glm::vec4 _currentColor{1.0f};
  std::vector<std::shared_ptr<engine::Sprite>> _levelIcons;
  engine::TweenHandle _currentLevelCellTween;
};

}  // namespace stonewall
