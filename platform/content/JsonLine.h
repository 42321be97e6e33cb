#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of a JSON line: a number, true/false, text or null, held encoded.
class JsonScalar {
 public:
  JsonScalar() = default;  // null
  JsonScalar(bool value);
  JsonScalar(int value) : JsonScalar(static_cast<long long>(value)) {}
  JsonScalar(long value) : JsonScalar(static_cast<long long>(value)) {}
  JsonScalar(long long value);
  JsonScalar(unsigned value) : JsonScalar(static_cast<unsigned long long>(value)) {}
  JsonScalar(unsigned long value) : JsonScalar(static_cast<unsigned long long>(value)) {}
  JsonScalar(unsigned long long value);
  JsonScalar(double value);
  JsonScalar(const char* value) : JsonScalar(std::string(value)) {}
  JsonScalar(const std::string& value);

  const std::string& encoded() const { return encoded_; }

 private:
  std::string encoded_ = "null";
};

// A flat JSON object written on one line, keys in the order first set:
//   JsonLine line{{"event", "state"}, {"frame", 12}};
//   line["time"] = 0.2;
//   line.Dump();  // {"event":"state","frame":12,"time":0.2}
class JsonLine {
 public:
  JsonLine() = default;
  JsonLine(std::initializer_list<std::pair<std::string, JsonScalar>> fields);

  // The value under `key`, added as null when missing.
  JsonScalar& operator[](const std::string& key);

  std::string Dump() const;

 private:
  std::vector<std::pair<std::string, JsonScalar>> fields_;
};

}  // namespace engine
