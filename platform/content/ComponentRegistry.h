#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"

namespace engine {

// The table of component and data-asset types that content may name. Every type
// registers once, from a static registrar in its own .cpp:
//
//   ENGINE_REGISTER_COMPONENT(Crack)          // content names it "Crack"
//   ENGINE_REGISTER_DATA_ASSET(SimpleAudioData)
class ComponentRegistry {
 public:
  using ComponentFactory = std::function<std::unique_ptr<Component>()>;
  using DataAssetFactory = std::function<std::unique_ptr<DataAsset>()>;

  static ComponentRegistry& Instance();

  // Throws std::logic_error when the name or the type is already registered.
  void RegisterComponent(const std::string& name, std::type_index type, ComponentFactory factory);
  void RegisterDataAsset(const std::string& name, std::type_index type, DataAssetFactory factory);

  bool HasComponent(const std::string& name) const { return componentTable_.byName.count(name) != 0; }
  bool HasDataAsset(const std::string& name) const { return dataAssetTable_.byName.count(name) != 0; }
  // Null for an unknown name.
  std::unique_ptr<Component> CreateComponent(const std::string& name) const;
  std::unique_ptr<DataAsset> CreateDataAsset(const std::string& name) const;

  // The registered name of a live component or data asset ("" when its type is unregistered).
  std::string TypeNameOf(const Component& component) const;
  std::string TypeNameOf(const DataAsset& asset) const;

  std::vector<std::string> ComponentNames() const;
  std::vector<std::string> DataAssetNames() const;

 private:
  template <typename Factory>
  struct Table {
    std::map<std::string, Factory> byName;
    std::unordered_map<std::type_index, std::string> names;
  };
  template <typename Factory>
  static void Add(Table<Factory>& table, const char* kind, const std::string& name, std::type_index type,
                  Factory factory);

  Table<ComponentFactory> componentTable_;
  Table<DataAssetFactory> dataAssetTable_;
};

template <typename T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Instance().RegisterComponent(name, typeid(T), [] { return std::make_unique<T>(); });
  }
};

template <typename T>
struct DataAssetRegistrar {
  explicit DataAssetRegistrar(const char* name) {
    ComponentRegistry::Instance().RegisterDataAsset(name, typeid(T), [] { return std::make_unique<T>(); });
  }
};

}  // namespace engine

#define ENGINE_CONTENT_CONCAT_(a, b) a##b
#define ENGINE_CONTENT_CONCAT(a, b) ENGINE_CONTENT_CONCAT_(a, b)

// Registers a component type under a name of its own (for types named with a namespace).
// A trailing ';' after the macro is optional.
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name) \
  static const ::engine::ComponentRegistrar<Type> ENGINE_CONTENT_CONCAT(engineComponentRegistrar_, __COUNTER__){Name};
// Registers a component type under its class name; use it in the type's .cpp, in its namespace.
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, #Type)

#define ENGINE_REGISTER_DATA_ASSET_AS(Type, Name) \
  static const ::engine::DataAssetRegistrar<Type> ENGINE_CONTENT_CONCAT(engineDataAssetRegistrar_, __COUNTER__){Name};
#define ENGINE_REGISTER_DATA_ASSET(Type) ENGINE_REGISTER_DATA_ASSET_AS(Type, #Type)
