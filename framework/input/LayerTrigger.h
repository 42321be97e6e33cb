#pragma once
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

namespace engine {
class Collider;
}

namespace korva {

// Sits on an object with a trigger volume and tells its subscribers about the
// colliders that enter or leave it, if their object's layer is in `layers`.
class LayerTrigger : public engine::Component {
 public:
  using Handler = engine::Handler<engine::Collider&>;

  int layers = 0;  // layer mask

  void Visit(engine::FieldVisitor& visitor) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void SubscribeOnTriggerEnter(Handler handler) { onTriggerEnter.Subscribe(std::move(handler)); }
  void UnsubscribeOnTriggerEnter(const Handler& handler) { onTriggerEnter.Unsubscribe(handler); }
  void SubscribeOnTriggerExit(Handler handler) { onTriggerExit.Subscribe(std::move(handler)); }
  void UnsubscribeOnTriggerExit(const Handler& handler) { onTriggerExit.Unsubscribe(handler); }
  // Subscribe as above; the handler goes when the subscription does.
  [[nodiscard]] engine::Subscription ListenOnTriggerEnter(Handler handler) {
    return onTriggerEnter.Listen(std::move(handler));
  }
  [[nodiscard]] engine::Subscription ListenOnTriggerExit(Handler handler) {
    return onTriggerExit.Listen(std::move(handler));
  }

 private:
  engine::HandlerList<engine::Collider&> onTriggerEnter;
  engine::HandlerList<engine::Collider&> onTriggerExit;
};

}  // namespace korva
