#pragma once
#include <stdexcept>
#include <string>

namespace korva {

// A failed framework operation. The message is the framework's own text; nothing
// in the framework catches these.
class FrameworkError : public std::runtime_error {
 public:
  explicit FrameworkError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace korva
