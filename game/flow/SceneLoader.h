#pragma once
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace stonewall {

class ICoroutineRunner;

// Loads a level scene asynchronously, replacing every loaded scene, on the boot object's routines.
class SceneLoader {
 public:
  explicit SceneLoader(ICoroutineRunner& coroutineRunner) : _coroutineRunner(&coroutineRunner) {}

  // Returns at once; onComplete (may be empty) runs in the frame the load is first seen done.
  void LoadLevel(const std::string& name, std::function<void()> onComplete);

 private:
  static engine::Routine LoadScene(std::string name, std::function<void()> onComplete);

  ICoroutineRunner* _coroutineRunner;
};

}  // namespace stonewall
