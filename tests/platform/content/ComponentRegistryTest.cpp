/*
 * Checks the registry that creates components and data assets from type names and finds the name
 * of an existing object's type. The macros below register two components with the program-wide
 * instance, which the tests share with the probe types. The attempts to register more are all
 * expected to throw, so they leave that shared instance as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "ProbeComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

struct RegistryProbe : Behaviour {};
// Left out of the registry on purpose, to show what an unknown type gives.
struct UnregisteredProbe : Component {};
ENGINE_REGISTER_COMPONENT(RegistryProbe);

namespace named {
struct Scoped : Component {};
ENGINE_REGISTER_COMPONENT_AS(Scoped, "RegistryScoped");
}  // namespace named

TEST(ComponentRegistryTest, CreatesRegisteredTypesByName) {
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  // The cast checks the type actually built, not just that something was returned.
  EXPECT_NE(dynamic_cast<RegistryProbe*>(registry.CreateComponent("RegistryProbe").get()), nullptr);
  EXPECT_NE(dynamic_cast<named::Scoped*>(registry.CreateComponent("RegistryScoped").get()), nullptr);
  EXPECT_NE(dynamic_cast<probe::ProbeSettings*>(registry.CreateDataAsset("ProbeSettings").get()), nullptr);
  EXPECT_EQ(registry.CreateComponent("NoSuchType"), nullptr);
  EXPECT_EQ(registry.CreateDataAsset("ProbeBody"), nullptr);  // a component, not a data asset
  EXPECT_TRUE(registry.HasComponent("ProbeBody"));
  EXPECT_FALSE(registry.HasComponent("ProbeSettings"));
  const auto names = registry.ComponentNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "RegistryProbe"), names.end());
}

TEST(ComponentRegistryTest, RejectsASecondRegistrationOfANameOrAType) {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  auto factory = [] { return std::make_unique<UnregisteredProbe>(); };
  EXPECT_THROW(registry.RegisterComponent("RegistryProbe", typeid(UnregisteredProbe), factory), std::logic_error);
  // The name is new here but the type is taken: a type can have only one name, or looking up its
  // name would be ambiguous.
  EXPECT_THROW(registry.RegisterComponent("AnotherName", typeid(RegistryProbe), factory), std::logic_error);
  EXPECT_THROW(registry.RegisterComponent("", typeid(UnregisteredProbe), factory), std::logic_error);
  EXPECT_FALSE(registry.HasComponent("AnotherName"));
}

TEST(ComponentRegistryTest, NamesTheTypeOfLiveComponentsAndDataAssets) {
  Engine engine;
  GameObject& object = GameObject::Create("Holder");
  // Added in code: the name comes from the registry's type table.
  auto& inCode = object.AddComponent<RegistryProbe>();
  // A component added by its C++ type carries no name itself, so TypeNameOf below has to find it
  // by type.
  EXPECT_EQ(inCode.TypeName(), "");
  auto& unknown = object.AddComponent<UnregisteredProbe>();
  // Added through the registry: the component carries its name.
  Component& byName = object.AddComponent(ComponentRegistry::Instance().CreateComponent("RegistryScoped"), "RegistryScoped");
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  EXPECT_EQ(registry.TypeNameOf(inCode), "RegistryProbe");
  // An unregistered type gives an empty name, not an error.
  EXPECT_EQ(registry.TypeNameOf(unknown), "");
  EXPECT_EQ(byName.TypeName(), "RegistryScoped");
  EXPECT_EQ(registry.TypeNameOf(byName), "RegistryScoped");
  EXPECT_EQ(registry.TypeNameOf(probe::ProbeLevelData{}), "ProbeLevelData");
}

}  // namespace
}  // namespace engine
