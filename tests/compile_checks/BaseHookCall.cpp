// Not part of any program: the suite compiles this file on its own
// (tests/compile_checks/CMakeLists.txt). Built as it is, it calls the hooks of
// a game base class, which must build; with HOOK_CALL defined, Leaf::Update
// makes that call instead, which must not build.
#include "platform/core/Component.h"

namespace {

class GameBase : public engine::Behaviour {
 public:
  void FixedUpdate() override { ++calls; }
  void Update() override { ++calls; }
  void LateUpdate() override { ++calls; }
  int calls = 0;
};

class Leaf : public GameBase {
 public:
  void FixedUpdate() override { GameBase::FixedUpdate(); }
  void Update() override {
#ifdef HOOK_CALL
    HOOK_CALL;
#else
    GameBase::Update();
#endif
  }
  void LateUpdate() override { GameBase::LateUpdate(); }
};

}  // namespace

int LeafCalls() {
  Leaf leaf;
  leaf.Update();
  return leaf.calls;
}
