#pragma once
#include <string>

#include "platform/core/Component.h"

namespace engine {

// A plain text label's content.
class Text : public Behaviour {
 public:
  std::string text;

  void Visit(FieldVisitor& visitor) override;
};

}  // namespace engine
