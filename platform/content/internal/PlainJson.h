#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Parses the JSON our content is written in, several times faster than the
// general parser: ASCII text, no "\u" escapes, numbers a double holds. Anything
// else (and any fault) returns false, and the caller parses the text with
// nlohmann::json::parse, which then gives the same document or the error. On
// true, `out` is the document nlohmann::json::parse makes of the text.
bool ParsePlainJson(std::string_view text, nlohmann::json& out);

}  // namespace engine
