#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/FieldVisitor.h"

namespace engine {

class ResourceStore;

// A reference field read but not yet pointed: its target may not exist yet.
struct PendingReference {
  std::string pointer;
  nlohmann::json value;                              // a path from the root
  std::function<void(GameObject*)> assignObject;     // object fields
  FieldVisitor::ComponentSlot slot;                  // component fields (when assignObject is empty)
};

// What reading fields needs beside the JSON, and the references it leaves for later.
struct FieldReadContext {
  std::string file;                   // named in errors
  ResourceStore* store = nullptr;     // loads the assets fields name by path
  bool referencesAllowed = true;      // data assets refer to no objects
  std::vector<PendingReference> references;

  [[noreturn]] void Fail(const std::string& pointer, const std::string& fault) const;
};

// Reads a JSON object of fields (at `pointer` in the file) into whatever `visit`
// names, checking each value's type. A field the file sets and `visit` does not
// name is an error; one the file leaves out keeps its value. Throws ContentError.
void ReadFields(FieldReadContext& context, const nlohmann::json& fields, const std::string& pointer,
                const std::function<void(FieldVisitor&)>& visit);

// Points the pending references through findByPath (null: no such object). Throws
// ContentError for a target that is missing or lacks the component asked for.
void ResolveReferences(FieldReadContext& context, const std::function<GameObject*(const std::string&)>& findByPath);

// "a string", "an array", ... for messages.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine
