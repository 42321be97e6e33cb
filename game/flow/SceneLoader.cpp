#include "game/flow/SceneLoader.h"

#include "game/flow/ICoroutineRunner.h"
#include "platform/core/Engine.h"

namespace stonewall {

void SceneLoader::LoadLevel(const std::string& name, std::function<void()> onComplete) {
  _coroutineRunner->StartCoroutine(LoadScene(name, std::move(onComplete)));
}

engine::Routine SceneLoader::LoadScene(std::string name, std::function<void()> onComplete) {
  auto operation = engine::Engine::Current().scenes().LoadSceneAsync(name, engine::LoadSceneMode::Single);
  // The engine refuses a scene that is not in the build: nothing is loaded then.
  if (!operation) co_return;
  while (!operation->isDone()) co_await engine::NextFrame{};
  if (onComplete) onComplete();
}

}  // namespace stonewall
