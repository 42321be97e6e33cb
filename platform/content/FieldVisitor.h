#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

class Sprite;
class AudioClip;

// Names a component's (or data asset's) fields, once for loading, validating,
// writing and copying. A component's Visit calls Field for each field, in order:
//
//   void Visit(FieldVisitor& v) override {
//     v.Field("speed", speed);
//     v.Field("target", target);        // Ref<Transform-owning component> or Ref<GameObject>
//     v.Field("crackPrefab", crack);    // Prefab<Crack>
//     v.Field("icon", icon);            // std::shared_ptr<Sprite>
//   }
//
// Fields a content file leaves out keep the values the constructor gave. Pass the
// members themselves, not copies: references are pointed only once the whole tree
// they belong to has been read.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, glm::vec2& value) = 0;
  virtual void Field(const char* name, glm::vec3& value) = 0;
  virtual void Field(const char* name, glm::vec4& value) = 0;  // colours: [r, g, b, a] from 0 to 1
  virtual void Field(const char* name, glm::quat& value) = 0;  // stored as Euler degrees [x, y, z]

  // Enumerations are stored as their integer values.
  template <typename E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int raw = static_cast<int>(value);
    Field(name, raw);
    value = static_cast<E>(raw);
  }

  // A reference to an object inside the same template or scene, stored as a path
  // from the root ("Body/Weapon"); "" or null for none.
  virtual void Field(const char* name, Ref<GameObject>& value) = 0;
  // The same, held as the object's transform.
  void Field(const char* name, Transform*& value);

  // A reference to a component (or interface) on an object of the same template or scene.
  template <typename T>
    requires(!std::is_same_v<T, GameObject>)
  void Field(const char* name, Ref<T>& value) {
    ComponentSlot slot;
    slot.current = value.Get() ? &dynamic_cast<Component&>(*value.Get()) : nullptr;
    slot.pick = [](GameObject& object) -> Component* {
      T* found = object.GetComponent<T>();
      return found ? &dynamic_cast<Component&>(*found) : nullptr;
    };
    slot.assign = [&value](Component* c) { value.Reset(c ? dynamic_cast<T*>(c) : nullptr); };
    slot.typeName = typeid(T).name();
    ComponentField(name, slot);
  }

  // A template from the resource store ("Prefabs/FX/Crack").
  template <typename T>
  void Field(const char* name, Prefab<T>& value) {
    std::shared_ptr<TemplateAsset> asset = value.asset();
    TemplateField(name, asset);
    value = Prefab<T>(asset);
  }

  // Assets by path.
  virtual void Field(const char* name, std::shared_ptr<Sprite>& value) = 0;
  virtual void Field(const char* name, std::shared_ptr<AudioClip>& value) = 0;
  virtual void Field(const char* name, std::shared_ptr<TextAsset>& value) = 0;
  // (The asset kinds above are left out first: clang checks the constraint even
  // where a plain overload matches, and those kinds may be incomplete here.)
  template <typename T>
    requires(!std::is_same_v<T, Sprite> && !std::is_same_v<T, AudioClip> && !std::is_same_v<T, TextAsset>) &&
            std::is_base_of_v<DataAsset, T>
  void Field(const char* name, std::shared_ptr<T>& value) {
    std::shared_ptr<DataAsset> base = value;
    DataAssetField(name, base, [](const DataAsset& a) { return dynamic_cast<const T*>(&a) != nullptr; });
    value = std::dynamic_pointer_cast<T>(base);
  }

  // Lists of any field type: stored as JSON arrays.
  template <typename T>
  void Field(const char* name, std::vector<T>& list) {
    std::size_t size = list.size();
    if (!BeginList(name, size)) return;
    list.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
      BeginElement(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool element = list[i];
        Field("", element);
        list[i] = element;
      } else {
        Field("", list[i]);
      }
      EndElement();
    }
    EndList();
  }

  // A nested record with its own Visit (serialisable plain structs).
  template <typename T>
    requires requires(T t, FieldVisitor& v) { t.Visit(v); }
  void Field(const char* name, T& record) {
    if (!BeginRecord(name)) return;
    record.Visit(*this);
    EndRecord();
  }

  struct ComponentSlot {
    Component* current = nullptr;
    std::function<Component*(GameObject&)> pick;
    std::function<void(Component*)> assign;
    const char* typeName = "";
  };
  struct ObjectSlot {
    GameObject* current = nullptr;
    std::function<void(GameObject*)> assign;
  };

 protected:
  virtual void ObjectField(const char* name, ObjectSlot& slot) = 0;
  virtual void ComponentField(const char* name, ComponentSlot& slot) = 0;
  virtual void TemplateField(const char* name, std::shared_ptr<TemplateAsset>& value) = 0;
  virtual void DataAssetField(const char* name, std::shared_ptr<DataAsset>& value,
                              const std::function<bool(const DataAsset&)>& isExpectedType) = 0;
  // Returns false when the list is absent (reading) and should be left as it is.
  virtual bool BeginList(const char* name, std::size_t& size) = 0;
  virtual void BeginElement(std::size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndList() = 0;
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
};

}  // namespace engine
