#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/internal/JsonFieldReader.h"

namespace engine::testing {

// A component of the registered type `type` with `fields` read as content would
// give them (as the template "Prefabs/Test.json" would), not attached to any object.
template <typename T>
std::unique_ptr<T> ReadComponentFields(const std::string& type, const nlohmann::json& fields) {
  std::unique_ptr<Component> component = ComponentRegistry::Instance().CreateComponent(type);
  EXPECT_NE(component, nullptr) << type << " is registered";
  auto* typed = dynamic_cast<T*>(component.get());
  EXPECT_NE(typed, nullptr);
  FieldReadContext context;
  context.file = "Prefabs/Test.json";
  ReadFields(context, fields, "/components/0/fields", [&](FieldVisitor& v) { component->Visit(v); });
  component.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace engine::testing
