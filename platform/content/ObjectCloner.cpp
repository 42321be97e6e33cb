/*
 * Duplicates an object tree in two passes. The first builds the copied objects and components and
 * notes in one map which copy stands for which original. The second runs each original component's
 * Visit through a recorder onto a tape, then plays that tape into the copy's Visit, translating
 * references through the map. Both Visit calls have to name the same fields in the same order, or
 * the playback throws std::logic_error.
 */
#include "platform/content/ObjectCloner.h"

#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/content/AudioClip.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Sprite.h"
#include "platform/content/TemplateAsset.h"

namespace engine {
namespace {

// A component's fields in the order its Visit names them: values as they are,
// references as their targets, assets shared, a list as its length, a record
// as nothing (its fields follow). Copying records the original and plays the
// tape into the copy's Visit; the copy names the same fields in the same order.
struct FieldTape {
  // A type of its own keeps a list's length apart from an int field in the variant, so a list
  // played into a number is caught.
  struct ListLength {
    std::size_t size;
  };
  // Carries no data, but makes the start of a record take up a tape entry, so a record that meets
  // a plain field on playback is a mismatch.
  struct RecordMark {};
  using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat, Object*,
                             std::shared_ptr<Asset>, ListLength, RecordMark>;
  struct Entry {
    // Only the pointer is kept, so the name's text must last until the entry has been played.
    const char* name;
    Value value;
  };
  std::vector<Entry> entries;
};

// Appends one entry for each field, list start and record start it is shown, and leaves the values
// as they are. Elements and ends add no entry: the recorded length already tells the playback how
// many elements follow.
class FieldRecorder final : public FieldVisitor {
 public:
  explicit FieldRecorder(FieldTape& tape) : tape_(tape) {}

  void Field(const char* name, bool& value) override { Put(name, value); }
  void Field(const char* name, int& value) override { Put(name, value); }
  void Field(const char* name, float& value) override { Put(name, value); }
  void Field(const char* name, std::string& value) override { Put(name, value); }
  void Field(const char* name, glm::vec2& value) override { Put(name, value); }
  void Field(const char* name, glm::vec3& value) override { Put(name, value); }
  void Field(const char* name, glm::vec4& value) override { Put(name, value); }
  void Field(const char* name, glm::quat& value) override { Put(name, value); }
  // The base pointer is what the variant holds and what the map of copies is keyed by.
  void Field(const char* name, Ref<GameObject>& value) override { Put(name, static_cast<Object*>(value.Get())); }
  void Field(const char* name, std::shared_ptr<Sprite>& value) override { PutAsset(name, value); }
  void Field(const char* name, std::shared_ptr<AudioClip>& value) override { PutAsset(name, value); }
  void Field(const char* name, std::shared_ptr<TextAsset>& value) override { PutAsset(name, value); }

 protected:
  void ObjectField(const char* name, ObjectSlot& slot) override { Put(name, static_cast<Object*>(slot.current)); }
  void ComponentField(const char* name, ComponentSlot& slot) override { Put(name, static_cast<Object*>(slot.current)); }
  void TemplateField(const char* name, std::shared_ptr<TemplateAsset>& value) override { PutAsset(name, value); }
  void DataAssetField(const char* name, std::shared_ptr<DataAsset>& value,
                      const std::function<bool(const DataAsset&)>&) override {
    PutAsset(name, value);
  }
  bool BeginList(const char* name, std::size_t& size) override {
    Put(name, FieldTape::ListLength{size});
    return true;
  }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndList() override {}
  bool BeginRecord(const char* name) override {
    Put(name, FieldTape::RecordMark{});
    return true;
  }
  void EndRecord() override {}

 private:
  void Put(const char* name, FieldTape::Value value) { tape_.entries.push_back({name, std::move(value)}); }
  template <typename T>
  void PutAsset(const char* name, const std::shared_ptr<T>& asset) {
    // Converting to the base lets one variant alternative hold each kind of asset. Ownership is
    // shared, so the asset itself is not duplicated.
    Put(name, std::shared_ptr<Asset>(asset));
  }

  FieldTape& tape_;
};

// Walks the tape with one cursor, next_, giving each field, list or record of the Visit the next
// entry. The tape and the map are held by reference and must outlive the player.
class FieldPlayer final : public FieldVisitor {
 public:
  FieldPlayer(const FieldTape& tape, const std::unordered_map<const Object*, Object*>& copies)
      : tape_(tape), copies_(copies) {}

  void Field(const char* name, bool& value) override { value = Take<bool>(name); }
  void Field(const char* name, int& value) override { value = Take<int>(name); }
  void Field(const char* name, float& value) override { value = Take<float>(name); }
  void Field(const char* name, std::string& value) override { value = Take<std::string>(name); }
  void Field(const char* name, glm::vec2& value) override { value = Take<glm::vec2>(name); }
  void Field(const char* name, glm::vec3& value) override { value = Take<glm::vec3>(name); }
  void Field(const char* name, glm::vec4& value) override { value = Take<glm::vec4>(name); }
  void Field(const char* name, glm::quat& value) override { value = Take<glm::quat>(name); }
  void Field(const char* name, Ref<GameObject>& value) override {
    // The cast gives null for a null target, and the copy's reference is then reset to null.
    value.Reset(dynamic_cast<GameObject*>(Target(name)));
  }
  void Field(const char* name, std::shared_ptr<Sprite>& value) override { value = TakeAsset<Sprite>(name); }
  void Field(const char* name, std::shared_ptr<AudioClip>& value) override { value = TakeAsset<AudioClip>(name); }
  void Field(const char* name, std::shared_ptr<TextAsset>& value) override { value = TakeAsset<TextAsset>(name); }

  // Take catches a copy that asks for too many fields. This catches one that asks for too few,
  // which would otherwise leave entries unread without an error.
  bool Finished() const { return next_ == tape_.entries.size(); }

 protected:
  void ObjectField(const char* name, ObjectSlot& slot) override { slot.assign(dynamic_cast<GameObject*>(Target(name))); }
  void ComponentField(const char* name, ComponentSlot& slot) override {
    slot.assign(dynamic_cast<Component*>(Target(name)));
  }
  void TemplateField(const char* name, std::shared_ptr<TemplateAsset>& value) override {
    value = TakeAsset<TemplateAsset>(name);
  }
  void DataAssetField(const char* name, std::shared_ptr<DataAsset>& value,
                      const std::function<bool(const DataAsset&)>&) override {
    value = TakeAsset<DataAsset>(name);
  }
  bool BeginList(const char* name, std::size_t& size) override {
    // Hands the original's length back through size, replacing the copy's own.
    size = Take<FieldTape::ListLength>(name).size;
    return true;
  }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndList() override {}
  bool BeginRecord(const char* name) override {
    Take<FieldTape::RecordMark>(name);
    return true;
  }
  void EndRecord() override {}

 private:
  template <typename T>
  const T& Take(const char* name) {
    if (next_ >= tape_.entries.size()) Mismatch(name);
    const FieldTape::Entry& entry = tape_.entries[next_++];
    const T* value = std::get_if<T>(&entry.value);
    // Comparing pointers first saves the strcmp when both calls pass the same literal. The type
    // has to match as well: an int recorded as "speed" cannot be played into a float "speed".
    if (!value || (entry.name != name && std::strcmp(entry.name, name) != 0)) Mismatch(name);
    return *value;
  }
  template <typename T>
  std::shared_ptr<T> TakeAsset(const char* name) {
    // The static cast does not check the kind of asset; it relies on a matching name meaning the
    // same field. A null asset stays null.
    return std::static_pointer_cast<T>(Take<std::shared_ptr<Asset>>(name));
  }
  // A reference inside the copied tree points at the copy; one outside keeps its target.
  Object* Target(const char* name) {
    Object* target = Take<Object*>(name);
    // Null is not a key of the map, so an empty reference comes back as null.
    auto it = copies_.find(target);
    return it == copies_.end() ? target : it->second;
  }
  [[noreturn]] void Mismatch(const char* name) const {
    throw std::logic_error(std::string("copying field '") + name +
                           "': the copy's Visit names other fields than the original's");
  }

  const FieldTape& tape_;
  const std::unordered_map<const Object*, Object*>& copies_;
  std::size_t next_ = 0;
};

// Holds what the two passes share: the map from originals to copies and the list of component
// pairs. CopyStructure fills both while it recurses, and CopyFields reads them, so it is called
// once, after the whole tree has been built.
class TreeCopier {
 public:
  explicit TreeCopier(const GameObject& original) : label_("copy of '" + original.name() + "'") {}

  void CopyStructure(const GameObject& from, GameObject& to) {
    // Objects are entered as well as components, since a field can refer to either.
    copies_[&from] = &to;
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    to.SetActive(from.activeSelf());  // a template object: no hooks run
    Transform& t = to.transform();
    t.SetLocalPosition(from.transform().localPosition());
    t.SetLocalRotation(from.transform().localRotation());
    t.SetLocalScale(from.transform().localScale());
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : from.components()) {
      if (component->IsDestroyed()) continue;
      const std::string type = registry.TypeNameOf(*component);
      // An empty name means that the registry does not know the component, and a failed creation
      // gives null. Both cases reach the throw below.
      std::unique_ptr<Component> copy = type.empty() ? nullptr : registry.CreateComponent(type);
      if (!copy) {
        throw ContentError(label_, "", "component " + std::string(typeid(*component).name()) + " on '" + from.name() +
                                           "' has no registered type and cannot be copied");
      }
      Component& added = to.AddComponent(std::move(copy), type);
      // The enabled flag is carried over for a Behaviour only; other components keep the state
      // they were created with.
      if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) behaviour->SetEnabled(component->enabled());
      copies_[component.get()] = &added;
      // Pairs follow the tree: an object's components come before those of its children.
      pairs_.push_back({component.get(), &added});
    }
    for (const auto& child : from.children()) {
      if (child->IsDestroyed()) continue;
      CopyStructure(*child, GameObject::Create(child->name(), to.transform()));
    }
  }

  // Every copy exists before the first field is played, so references inside the tree find theirs.
  void CopyFields() {
    FieldTape tape;
    for (const Pair& pair : pairs_) {
      // One tape serves all pairs. Without the clear, the player would start on the previous
      // component's entries.
      tape.entries.clear();
      FieldRecorder recorder(tape);
      // Recording only reads the original's fields; Visit takes them by non-const reference.
      const_cast<Component*>(pair.from)->Visit(recorder);
      FieldPlayer player(tape, copies_);
      pair.to->Visit(player);
      if (!player.Finished()) {
        throw std::logic_error("copying a " + ComponentRegistry::Instance().TypeNameOf(*pair.to) +
                               ": the copy's Visit names fewer fields than the original's");
      }
    }
  }

 private:
  struct Pair {
    const Component* from;
    Component* to;
  };
  std::string label_;
  std::unordered_map<const Object*, Object*> copies_;
  std::vector<Pair> pairs_;
};

}  // namespace

// The copy's root has no parent, even when the original is a child in a larger tree. The caller
// owns the result; if either pass throws, the unique_ptr frees the partial copy.
std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  auto copy = std::make_unique<GameObject>(original.name(), nullptr);
  TreeCopier copier(original);
  copier.CopyStructure(original, *copy);
  copier.CopyFields();
  return copy;
}

}  // namespace engine
