/*
 * Adds experience and steps the level; OnLevelUp handlers see the new level but still the old
 * target.
 */
#include "game/data/LevelExperience.h"

namespace stonewall {

void LevelExperience::AddExperience(std::int32_t count) {
  _currentExperience += count;
  OnExperienceChanged.Invoke();
  if (_currentExperience < _targetExperience) return;
  ++_currentExperienceLevel;
  OnLevelUp.Invoke();
  _targetExperience = CalculateTargetExperience();
}

}  // namespace stonewall
