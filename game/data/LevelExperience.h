#pragma once
#include <cstdint>

#include "platform/core/HandlerList.h"

namespace stonewall {

// An experience counter with levels and a growing target (10, 20, 30, ... in total).
class LevelExperience {
 public:
  engine::HandlerList<> OnLevelUp;
  engine::HandlerList<> OnExperienceChanged;

  std::int32_t CurrentExperience() const { return _currentExperience; }
  std::int32_t TargetExperience() const { return _targetExperience; }
  std::int32_t CurrentExperienceLevel() const { return _currentExperienceLevel; }

  // Gains at most one level per call.
  void AddExperience(std::int32_t count);

 private:
  std::int32_t CalculateTargetExperience() const { return _currentExperienceLevel * 10 + 10; }

  std::int32_t _currentExperience = 0;
  std::int32_t _targetExperience = 10;
  std::int32_t _currentExperienceLevel = 0;
};

}  // namespace stonewall
