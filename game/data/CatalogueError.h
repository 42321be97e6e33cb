#pragma once
#include <stdexcept>

namespace stonewall {

// Content that a catalogue cannot be built from (two assets with the same key).
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace stonewall
