/*
 * Takes the collider and Rigidbody components through the content system in both directions,
 * without stepping a physics world. One test creates each by its registered name and writes its
 * fields out to pin the defaults; the other reads JSON into components and checks the getters.
 * Both directions run through the component's own Visit, so a field that Visit leaves out is
 * neither written nor read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/internal/JsonFieldReader.h"
#include "platform/content/internal/JsonFieldWriter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {
namespace {

nlohmann::json Written(Component& component) {
  FieldWriteContext context;
  return WriteFields(context, [&](FieldVisitor& v) { component.Visit(v); });
}

void Read(Component& component, const nlohmann::json& fields) {
  FieldReadContext context;
  context.file = "Prefabs/Test.json";
  ReadFields(context, fields, "/fields", [&](FieldVisitor& v) { component.Visit(v); });
}

TEST(PhysicsComponentsTest, ContentMakesThemByNameAndNamesTheirFields) {
  struct Case {
    const char* type;
    const char* fields;  // the defaults, as written
  };
  const Case cases[] = {
      {"BoxCollider", R"({"isTrigger": false, "center": [0, 0, 0], "size": [1, 1, 1]})"},
      {"SphereCollider", R"({"isTrigger": false, "center": [0, 0, 0], "radius": 0.5})"},
      {"CapsuleCollider", R"({"isTrigger": false, "center": [0, 0, 0], "radius": 0.5, "height": 2, "direction": 1})"},
      {"Rigidbody", R"({"mass": 1, "isKinematic": false, "useGravity": true, "freezeRotation": false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<Component> component = ComponentRegistry::Instance().CreateComponent(c.type);
    // Fatal, since the pointer is dereferenced next; a failure also ends the test before the
    // remaining cases.
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(ComponentRegistry::Instance().TypeNameOf(*component), c.type);
    // Whole objects are compared, so an extra, missing or renamed field fails. Key order does not
    // matter, and the integer 1 equals a written 1.0.
    EXPECT_EQ(Written(*component), nlohmann::json::parse(c.fields));
  }
}

TEST(PhysicsComponentsTest, FieldsReadFromContentReachTheComponents) {
  CapsuleCollider capsule;
  Read(capsule, nlohmann::json::parse(R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.3, "height": 1.8})"));
  EXPECT_TRUE(capsule.isTrigger());
  EXPECT_EQ(capsule.center(), glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(capsule.radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule.height(), 1.8f);
  EXPECT_EQ(capsule.direction(), 1);  // left out: keeps its default

  Rigidbody body;
  Read(body, nlohmann::json::parse(R"({"mass": 70, "isKinematic": true, "freezeRotation": true})"));
  EXPECT_FLOAT_EQ(body.mass(), 70.0f);
  EXPECT_TRUE(body.isKinematic());
  // Absent from the JSON above, so it stays at its default of true while its neighbours change.
  EXPECT_TRUE(body.useGravity());
  EXPECT_TRUE(body.freezeRotation());
}

}  // namespace
}  // namespace engine
