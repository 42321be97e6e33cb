/*
 * Draws the saved level's place on the progress bar, once, from the level number. SetupCells turns
 * that number into a group, which picks the two icons, and a position, which picks the cells to
 * colour and the one to pulse. The pulse loops without end, so its handle is kept and killed when
 * the component is destroyed.
 */
#include "game/ui/info/LevelProgressBar.h"

#include <algorithm>
#include <string>

#include "game/data/PlayerProgress.h"
#include "game/data/SavedDataProvider.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(LevelProgressBar)

namespace {
constexpr float kPulseScale = 1.25f;
// Seconds one way; growing and shrinking back takes 0.5.
constexpr float kPulseHalfPeriod = 0.25f;
}  // namespace

void LevelProgressBar::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_cellImages", _cellImages);
  visitor.Field("_currentLevelIcon", _currentLevelIcon);
  visitor.Field("_nextLevelIcon", _nextLevelIcon);
  visitor.Field("_levelText", _levelText);
  visitor.Field("_completedColor", _completedColor);
  visitor.Field("_currentColor", _currentColor);
  visitor.Field("_levelIcons", _levelIcons);
}

void LevelProgressBar::Initialize(SavedDataProvider& savedDataProvider) {
  const int levelNumber = savedDataProvider.PlayerProgress()->LevelNumber;
  SetupCells(levelNumber);
  if (engine::Text* text = _levelText.Get()) text->text = Level + std::to_string(levelNumber);
}

void LevelProgressBar::SetupCells(int levelNumber) {
  // Level 8 has 7 passed: group 1 and position 2, so cells 0 and 1 are completed and cell 2
  // pulses.
  const int passed = std::max(levelNumber - 1, 0);

  // Past the last group the bar keeps showing the last two icons.
  const int iconCount = static_cast<int>(_levelIcons.size());
  if (iconCount >= 2) {
    // The upper limit leaves room for group + 1: with 4 icons the group stops at 2, showing icons
    // 2 and 3.
    const int group = std::clamp(passed / CellsPerGroup, 0, iconCount - 2);
    if (engine::Image* icon = _currentLevelIcon.Get()) icon->sprite = _levelIcons[group];
    if (engine::Image* icon = _nextLevelIcon.Get()) icon->sprite = _levelIcons[group + 1];
  }

  const int position = passed % CellsPerGroup;
  // With fewer cells than the position needs, no cell is coloured.
  if (position >= static_cast<int>(_cellImages.size())) return;
  for (int cell = 0; cell < position; ++cell) {
    if (engine::Image* image = _cellImages[cell].Get()) image->color = _completedColor;
  }
  if (engine::Image* current = _cellImages[position].Get()) {
    current->color = _currentColor;
    _currentLevelCellTween.Kill();
    _currentLevelCellTween = engine::Tweens::ToScale(current->transform(), kPulseScale, kPulseHalfPeriod)
                                 .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void LevelProgressBar::OnDestroy() { _currentLevelCellTween.Kill(); }

}  // namespace stonewall
