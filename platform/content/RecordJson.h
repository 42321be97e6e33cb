#pragma once
#include <functional>
#include <string>

#include "platform/content/FieldVisitor.h"
#include "platform/content/RecordFormatError.h"

namespace engine {

// Plain records (saved progress, small data files) as JSON text, through the same
// Visit(FieldVisitor&) that names a component's fields. A record holds numbers,
// true/false, texts, lists and nested records; references and assets are for
// content files and throw std::logic_error here.

// Compact JSON text with the fields in the order `visit` names them:
// {"Money":0,"Skins":{"List":[6]}}.
std::string WriteRecordJson(const std::function<void(FieldVisitor&)>& visit);

// Reads text in that shape into what `visit` names. Every field named must be
// there with its type (integers within their type's range); fields the text holds
// beyond those are ignored. Throws RecordFormatError naming the fault and its JSON
// path ("missing field /Skins/List").
void ReadRecordJson(const std::string& text, const std::function<void(FieldVisitor&)>& visit);

// The same for a record type with a Visit member.
template <typename T>
std::string WriteRecordJson(T& record) {
  return WriteRecordJson([&record](FieldVisitor& v) { record.Visit(v); });
}
template <typename T>
void ReadRecordJson(const std::string& text, T& record) {
  ReadRecordJson(text, [&record](FieldVisitor& v) { record.Visit(v); });
}

}  // namespace engine
