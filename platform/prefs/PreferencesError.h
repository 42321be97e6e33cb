#pragma once

#include <stdexcept>

namespace engine {

// Raised by PreferencesStore when the database cannot be opened, read or
// written. The message names the file and carries SQLite's own error text.
class PreferencesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
