#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace stonewall {

// The "+N" label of a money pop-up.
class MoneyEarnedFX : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  // Shows "+" followed by the amount.
  void Initialize(int count);

 private:
  engine::Ref<engine::Text> _text;
};

}  // namespace stonewall
