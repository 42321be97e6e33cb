/*
 * Two inverse conversions: unescaping an escaped text gives back the original, and characters
 * other than the four pass through unchanged.
 */
#include "app/PrefsText.h"

namespace stonewall::app {

// The backslash must be doubled too, or a stored backslash followed by t would read back as a tab.
std::string EscapePrefsText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> UnescapePrefsText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Moves on to the character after the backslash; a backslash at the very end has none, so the
    // whole text is refused.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace stonewall::app
