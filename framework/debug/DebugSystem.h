#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace korva {

class DebugSliderBox;

// Behind the debug panel: shows it in debug builds and turns its buttons into
// notifications (own subscribers first, then the bus, then a reload where the
// command asks for one).
class DebugSystem : public engine::Component {
 public:
  using Handler = engine::Handler<>;

  bool showInEditor = false;
  std::vector<engine::Ref<DebugSliderBox>> debugSliders;
  engine::Ref<engine::GameObject> contentParent;

  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize();

  // The panel's buttons. Restart and reset reload the current scene only when
  // nobody subscribed to them: a subscriber loads the level its own way.
  void NextLevel();
  void PreviosLevel();
  void RestartLevel();
  void ResetGame();

  void SubscribeOnDebugNextLevel(Handler handler) { onDebugNextLevel.Subscribe(std::move(handler)); }
  void UnsubscribeOnDebugNextLevel(const Handler& handler) { onDebugNextLevel.Unsubscribe(handler); }
  void SubscribeOnDebugPreviosLevel(Handler handler) { onDebugPreviosLevel.Subscribe(std::move(handler)); }
  void UnsubscribeOnDebugPreviosLevel(const Handler& handler) { onDebugPreviosLevel.Unsubscribe(handler); }
  void SubscribeOnDebugRestartLevel(Handler handler) { onDebugRestartLevel.Subscribe(std::move(handler)); }
  void UnsubscribeOnDebugRestartLevel(const Handler& handler) { onDebugRestartLevel.Unsubscribe(handler); }
  void SubscribeOnDebugResetGame(Handler handler) { onDebugResetGame.Subscribe(std::move(handler)); }
  void UnsubscribeOnDebugResetGame(const Handler& handler) { onDebugResetGame.Unsubscribe(handler); }
  // Subscribe as above; the handler goes when the subscription does.
  [[nodiscard]] engine::Subscription ListenOnDebugNextLevel(Handler handler) {
    return onDebugNextLevel.Listen(std::move(handler));
  }
  [[nodiscard]] engine::Subscription ListenOnDebugPreviosLevel(Handler handler) {
    return onDebugPreviosLevel.Listen(std::move(handler));
  }
  [[nodiscard]] engine::Subscription ListenOnDebugRestartLevel(Handler handler) {
    return onDebugRestartLevel.Listen(std::move(handler));
  }
  [[nodiscard]] engine::Subscription ListenOnDebugResetGame(Handler handler) {
    return onDebugResetGame.Listen(std::move(handler));
  }

  // The slider row at `index`; a negative index throws std::out_of_range.
  DebugSliderBox* GetDebugSlider(int index) const;

 private:
  static void InvokeIfAny(const engine::HandlerList<>& handlers);

  engine::HandlerList<> onDebugNextLevel;
  engine::HandlerList<> onDebugPreviosLevel;
  engine::HandlerList<> onDebugRestartLevel;
  engine::HandlerList<> onDebugResetGame;
};

}  // namespace korva
