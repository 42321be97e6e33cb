#pragma once
#include <string>
#include <string_view>

namespace engine {

// Extends a JSON pointer ("/components/2") by one key or index, escaping '~' and '/'.
inline std::string AppendPointer(const std::string& pointer, std::string_view key) {
  std::string out = pointer + "/";
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string AppendPointer(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

}  // namespace engine
