#pragma once
#include "game/flow/IService.h"
#include "platform/core/Routine.h"

namespace stonewall {

// Runs routines on an object that lives across level loads (the boot object).
class ICoroutineRunner : public IService {
 public:
  virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
};

}  // namespace stonewall
