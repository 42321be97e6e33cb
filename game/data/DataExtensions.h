#pragma once
#include <memory>
#include <string>

#include "platform/content/RecordJson.h"

namespace stonewall {

// Stored text that does not hold a complete record of the expected shape.
using RecordFormatError = engine::RecordFormatError;

// The record as compact JSON text: fields by name in the order its Visit names them.
template <typename T>
std::string ToJson(T& record) {
  return engine::WriteRecordJson(record);
}

// The record stored in `json`; null for empty text. Text that is not a complete
// record throws RecordFormatError naming the fault.
template <typename T>
std::unique_ptr<T> ToDeserialized(const std::string& json) {
  if (json.empty()) return nullptr;
  auto record = std::make_unique<T>();
  engine::ReadRecordJson(json, *record);
  return record;
}

}  // namespace stonewall
