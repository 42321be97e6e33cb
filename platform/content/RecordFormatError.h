#pragma once
#include <stdexcept>

namespace engine {

// Text that does not hold a complete record of the expected shape.
class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
