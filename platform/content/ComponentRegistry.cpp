/*
 * Maps names to factories, and the types of live objects back to names. Static registrars fill the
 * two tables through Add, and content loading can then create objects by name. Components and data
 * assets have separate tables, so one name may appear in both.
 */
#include "platform/content/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

// The local static is built on the first call, so registrars can run during static initialisation
// in any order between source files.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

// All checks come before the first insertion, so a rejected registration leaves both maps as they
// were. A type may have only one name, because the reverse lookup returns a single one.
template <typename Factory>
void ComponentRegistry::Add(Table<Factory>& table, const char* kind, const std::string& name, std::type_index type,
                            Factory factory) {
  if (name.empty()) throw std::logic_error(std::string(kind) + " type registered without a name");
  if (table.byName.count(name)) throw std::logic_error(std::string(kind) + " type '" + name + "' registered twice");
  if (table.names.count(type)) {
    throw std::logic_error(std::string(kind) + " type '" + name + "' is already registered as '" +
                           table.names.at(type) + "'");
  }
  table.byName.emplace(name, std::move(factory));
  table.names.emplace(type, name);
}

void ComponentRegistry::RegisterComponent(const std::string& name, std::type_index type, ComponentFactory factory) {
  Add(componentTable_, "component", name, type, std::move(factory));
}

void ComponentRegistry::RegisterDataAsset(const std::string& name, std::type_index type, DataAssetFactory factory) {
  Add(dataAssetTable_, "data asset", name, type, std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::CreateComponent(const std::string& name) const {
  auto it = componentTable_.byName.find(name);
  // Each call runs the factory again and hands the caller a new object.
  return it == componentTable_.byName.end() ? nullptr : it->second();
}

std::unique_ptr<DataAsset> ComponentRegistry::CreateDataAsset(const std::string& name) const {
  auto it = dataAssetTable_.byName.find(name);
  return it == dataAssetTable_.byName.end() ? nullptr : it->second();
}

std::string ComponentRegistry::TypeNameOf(const Component& component) const {
  // A name set on the component itself wins over the table.
  if (!component.TypeName().empty()) return component.TypeName();
  // typeid gives the object's dynamic type, so an unregistered subclass of a registered type
  // yields "".
  auto it = componentTable_.names.find(typeid(component));
  return it == componentTable_.names.end() ? std::string() : it->second;
}

std::string ComponentRegistry::TypeNameOf(const DataAsset& asset) const {
  auto it = dataAssetTable_.names.find(typeid(asset));
  return it == dataAssetTable_.names.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::ComponentNames() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted, whatever the registration order.
  for (const auto& entry : componentTable_.byName) out.push_back(entry.first);
  return out;
}

std::vector<std::string> ComponentRegistry::DataAssetNames() const {
  std::vector<std::string> out;
  for (const auto& entry : dataAssetTable_.byName) out.push_back(entry.first);
  return out;
}

}  // namespace engine
