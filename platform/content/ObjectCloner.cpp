#include "platform/content/ObjectCloner.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/internal/JsonFieldReader.h"
#include "platform/content/internal/JsonFieldWriter.h"
#include "platform/content/JsonPointer.h"

namespace engine {
namespace {

class TreeCopier {
 public:
  explicit TreeCopier(const GameObject& original) : label_("copy of '" + original.name() + "'") {}

  void CopyStructure(const GameObject& from, GameObject& to) {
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
      std::unique_ptr<Component> copy = type.empty() ? nullptr : registry.CreateComponent(type);
      if (!copy) {
        const Component& original = *component;
        throw ContentError(label_, "", "component " + std::string(typeid(original).name()) + " on '" + from.name() +
                                           "' has no registered type and cannot be copied");
      }
      Component& added = to.AddComponent(std::move(copy), type);
      if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) behaviour->SetEnabled(component->enabled());
      copies_[component.get()] = &added;
      pairs_.push_back({component.get(), &added});
    }
    for (const auto& child : from.children()) {
      if (child->IsDestroyed()) continue;
      CopyStructure(*child, GameObject::Create(child->name(), to.transform()));
    }
  }

  void CopyFields() {
    CopyTable table;
    FieldWriteContext writing;
    writing.copies = &table;
    std::vector<nlohmann::json> fields;
    fields.reserve(pairs_.size());
    // Writing only reads the original's fields; Visit takes them by non-const reference.
    for (const Pair& pair : pairs_) {
      fields.push_back(WriteFields(writing, [&](FieldVisitor& v) { const_cast<Component*>(pair.from)->Visit(v); }));
    }
    for (Object*& target : table.objects) {
      auto it = copies_.find(target);
      if (it != copies_.end()) target = it->second;
    }
    FieldReadContext reading;
    reading.file = label_;
    reading.copies = &table;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      Component* to = pairs_[i].to;
      ReadFields(reading, fields[i], AppendPointer("/components", i) + "/fields", [&](FieldVisitor& v) { to->Visit(v); });
    }
    ResolveReferences(reading, [](const std::string&) -> GameObject* { return nullptr; });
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

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  auto copy = std::make_unique<GameObject>(original.name(), nullptr);
  TreeCopier copier(original);
  copier.CopyStructure(original, *copy);
  copier.CopyFields();
  return copy;
}

GameObject& CloneTreeUnder(const GameObject& original, GameObject& templateParent) {
  if (!templateParent.isTemplate()) throw std::logic_error("CloneTreeUnder needs a template parent");
  // Built on its own first, so that a failure leaves the parent untouched.
  return GameObject::Attach(CloneTree(original), templateParent.transform());
}

}  // namespace engine
