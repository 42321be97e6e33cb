#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised by PreferencesStore when the database cannot be opened, read or
// written. The message names the file and carries SQLite's own error text.
class PreferencesError : public std::runtime_error {
 public:
  // `damaged`: the file is there but is not a sound database (random bytes,
  // cut short), as opposed to one that cannot be reached or written.
  explicit PreferencesError(const std::string& message, bool damaged = false)
      : std::runtime_error(message), damaged_(damaged) {}

  bool damaged() const { return damaged_; }

 private:
  bool damaged_;
};

}  // namespace engine
