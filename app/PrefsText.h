#pragma once
#include <optional>
#include <string>

namespace stonewall::app {

// The one-line form of a key or text in `prefs dump` (KEY<TAB>TEXT per line),
// which `prefs get` and `prefs set` also read: a backslash, a tab, a newline
// and a carriage return are written \\, \t, \n and \r.
std::string EscapePrefsText(const std::string& text);
// Nothing for a backslash that starts none of those four.
std::optional<std::string> UnescapePrefsText(const std::string& text);

}  // namespace stonewall::app
