/*
 * Builds a one-line JSON object from scalar fields. Each JsonScalar is encoded when constructed,
 * so Dump only joins finished pieces.
 */
#include "platform/content/JsonLine.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonScalar::JsonScalar(bool value) : encoded_(nlohmann::json(value).dump()) {}
JsonScalar::JsonScalar(long long value) : encoded_(nlohmann::json(value).dump()) {}
JsonScalar::JsonScalar(unsigned long long value) : encoded_(nlohmann::json(value).dump()) {}
JsonScalar::JsonScalar(double value) : encoded_(nlohmann::json(value).dump()) {}
JsonScalar::JsonScalar(const std::string& value) : encoded_(nlohmann::json(value).dump()) {}

JsonLine::JsonLine(std::initializer_list<std::pair<std::string, JsonScalar>> fields) {
  for (const auto& [key, value] : fields) (*this)[key] = value;
}

JsonScalar& JsonLine::operator[](const std::string& key) {
  // A known key is overwritten in place; a new one goes to the end, so fields keep the order of
  // first use.
  for (auto& field : fields_) {
    if (field.first == key) return field.second;
  }
  return fields_.emplace_back(key, JsonScalar()).second;
}

std::string JsonLine::Dump() const {
  std::string out = "{";
  for (const auto& [key, value] : fields_) {
    // Longer than the opening brace means a field precedes this one.
    if (out.size() > 1) out += ',';
    out += nlohmann::json(key).dump();
    out += ':';
    out += value.encoded();
  }
  out += '}';
  return out;
}

}  // namespace engine
