#pragma once
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace stonewall {

// Stored text that does not hold a complete record of the expected shape.
class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// Writes a record's fields, by name and in declaration order.
struct RecordWriter {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();

  template <typename F>
  void operator()(const char* name, F& value) { out[name] = Write(value); }

  template <typename F>
  static nlohmann::ordered_json Write(F& value) {
    if constexpr (std::is_enum_v<F>) {
      return static_cast<std::underlying_type_t<F>>(value);
    } else if constexpr (std::is_same_v<F, bool> || std::is_integral_v<F> || std::is_same_v<F, std::string>) {
      return value;
    } else if constexpr (requires { value.begin(); value.end(); typename F::value_type; }) {
      nlohmann::ordered_json array = nlohmann::ordered_json::array();
      for (auto& element : value) array.push_back(Write(element));
      return array;
    } else {
      RecordWriter nested;
      value.VisitFields(nested);
      return nested.out;
    }
  }
};

// Reads every field of a record; a missing or mistyped field is an error.
struct RecordReader {
  const nlohmann::ordered_json& in;
  std::string path;

  template <typename F>
  void operator()(const char* name, F& value) {
    const std::string where = path + "/" + name;
    auto it = in.find(name);
    if (it == in.end()) throw RecordFormatError("missing field " + where);
    Read(*it, value, where);
  }

  template <typename F>
  static void Read(const nlohmann::ordered_json& json, F& value, const std::string& where) {
    if constexpr (std::is_same_v<F, bool>) {
      if (!json.is_boolean()) throw RecordFormatError("expected true or false at " + where);
      value = json.get<bool>();
    } else if constexpr (std::is_enum_v<F> || std::is_integral_v<F>) {
      using Raw = typename std::conditional_t<std::is_enum_v<F>, std::underlying_type<F>, std::type_identity<F>>::type;
      if (!json.is_number_integer()) throw RecordFormatError("expected an integer at " + where);
      const auto raw = json.get<long long>();
      if (raw < std::numeric_limits<Raw>::min() || raw > std::numeric_limits<Raw>::max()) {
        throw RecordFormatError("integer out of range at " + where);
      }
      value = static_cast<F>(static_cast<Raw>(raw));
    } else if constexpr (std::is_same_v<F, std::string>) {
      if (!json.is_string()) throw RecordFormatError("expected a text at " + where);
      value = json.get<std::string>();
    } else if constexpr (requires { value.push_back(std::declval<typename F::value_type>()); }) {
      if (!json.is_array()) throw RecordFormatError("expected a list at " + where);
      value.clear();
      for (std::size_t i = 0; i < json.size(); ++i) {
        typename F::value_type element{};
        Read(json[i], element, where + "/" + std::to_string(i));
        value.push_back(element);
      }
    } else {
      if (!json.is_object()) throw RecordFormatError("expected an object at " + where);
      RecordReader nested{json, where};
      value.VisitFields(nested);
    }
  }
};

}  // namespace detail

// The record as compact JSON text: fields by name in declaration order.
template <typename T>
std::string ToJson(T& record) {
  detail::RecordWriter writer;
  record.VisitFields(writer);
  return writer.out.dump();
}

// The record stored in `json`; null for empty text. Text that is not a complete
// record throws RecordFormatError naming the fault.
template <typename T>
std::unique_ptr<T> ToDeserialized(const std::string& json) {
  if (json.empty()) return nullptr;
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded()) throw RecordFormatError("not valid JSON");
  if (!parsed.is_object()) throw RecordFormatError("expected an object");
  auto record = std::make_unique<T>();
  detail::RecordReader reader{parsed, ""};
  record->VisitFields(reader);
  return record;
}

}  // namespace stonewall
