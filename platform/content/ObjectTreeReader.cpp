#include "platform/content/internal/ObjectTreeReader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/internal/LayerSettings.h"
#include "platform/content/JsonPointer.h"
#include "platform/content/ObjectCloner.h"
#include "platform/content/ResourcePath.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

// Refuses keys outside the allowed list, so that a misspelled one is reported and not silently
// skipped. The node must already be known to be an object, because key() is valid only for an
// object's iterators.
void RequireKeys(const FieldReadContext& context, const json& node, const std::string& pointer,
                 std::initializer_list<const char*> allowed) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const char* key : allowed) known = known || it.key() == key;
    if (!known) context.Fail(AppendPointer(pointer, it.key()), "unknown key '" + it.key() + "'");
  }
}

// Tells a missing key, which gives null, from a key that holds JSON null, which gives a pointer to
// that value. So "tag": null does not count as absent and fails the string check.
const json* Find(const json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

GameObject* FindUnder(GameObject& root, const std::string& rest) {
  Transform* found = root.transform().Find(rest);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

ObjectTreeReader::ObjectTreeReader(ResourceStore& store, std::string file) : store_(store) {
  context_.file = std::move(file);
  context_.store = &store;
}

// With scene_ false no node counts as an instance, so a "template" key inside a template reaches
// ReadObject as an unknown key and fails.
std::unique_ptr<GameObject> ObjectTreeReader::ReadTemplate(const json& document) {
  scene_ = false;
  std::unique_ptr<GameObject> root = ReadRoot(document, "");
  GameObject* base = root.get();
  // Paths in a template are relative to its root and leave out the root's name: "." is the root
  // itself and "Turret/Gun" a grandchild.
  ResolveReferences(context_, [base](const std::string& path) -> GameObject* {
    return path == "." ? base : FindUnder(*base, path);
  });
  return root;
}

// Runs the ordinary ReadScene in checking mode and drops the objects it returns, so faults are
// found by the same rules as in a real read. The map is emptied afterwards because its keys point
// at objects that are gone by then.
void ObjectTreeReader::CheckScene(const json& document) {
  checking_ = true;
  standIns_.clear();
  ReadScene(document);
  checking_ = false;
  standIns_.clear();
}

std::vector<std::unique_ptr<GameObject>> ObjectTreeReader::ReadScene(const json& document) {
  scene_ = true;
  if (!document.is_object()) context_.Fail("", "expected a scene object, got " + DescribeJson(document));
  RequireKeys(context_, document, "", {"objects"});
  std::vector<std::unique_ptr<GameObject>> roots;
  // A document without "objects" is a scene with no roots.
  if (const json* objects = Find(document, "objects")) {
    if (!objects->is_array()) context_.Fail("/objects", "expected an array, got " + DescribeJson(*objects));
    for (std::size_t i = 0; i < objects->size(); ++i) roots.push_back(ReadRoot((*objects)[i], AppendPointer("/objects", i)));
  }
  // All roots exist by now, so a field in one root can refer to an object in another, earlier or
  // later.
  ResolveReferences(context_, [this, &roots](const std::string& path) { return FindInScene(roots, path); });
  return roots;
}

// Finds an object by a path that starts with a root's name. Roots may share a name: when the rest
// of the path is not found under one, the search goes on to the next. A path without '/' gives the
// first root of that name. Null means that nothing matched.
GameObject* ObjectTreeReader::FindInScene(const std::vector<std::unique_ptr<GameObject>>& roots,
                                          const std::string& path) const {
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  // A stand-in has nothing under it: its template's objects are looked at instead.
  auto resolve = [this](GameObject* object) {
    auto it = standIns_.find(object);
    return it == standIns_.end() ? object : const_cast<GameObject*>(it->second);
  };
  for (const auto& root : roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return resolve(root.get());
    if (standIns_.empty()) {
      if (GameObject* found = FindUnder(*root, path.substr(slash + 1))) return found;
      continue;
    }
    GameObject* current = root.get();
    for (std::size_t start = slash + 1; current;) {
      const std::size_t end = path.find('/', start);
      Transform* child = resolve(current)->transform().Find(path.substr(start, end == std::string::npos ? end : end - start));
      current = child ? &child->gameObject() : nullptr;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (current) return resolve(current);
  }
  return nullptr;
}

// Makes a full copy of the template or, while checking, a bare object with the root's name and
// transform. The overrides are applied to either one, so their faults show up in both modes.
std::unique_ptr<GameObject> ObjectTreeReader::MakeInstance(const json& node, const std::string& pointer) {
  const GameObject& original = *InstanceTemplate(node, pointer)->root();
  std::unique_ptr<GameObject> made;
  if (checking_) {
    made = std::make_unique<GameObject>(original.name(), nullptr);
    made->transform().SetLocalPosition(original.transform().localPosition());
    made->transform().SetLocalRotation(original.transform().localRotation());
    made->transform().SetLocalScale(original.transform().localScale());
    // The key is the object's address, which stays the same when the unique_ptr is moved.
    standIns_[made.get()] = &original;
  } else {
    made = CloneTree(original);
  }
  ApplyInstanceOverrides(node, pointer, *made);
  return made;
}

// A node that is not an object gives false here and is then reported by ReadName.
bool ObjectTreeReader::IsInstance(const json& node) const {
  return scene_ && node.is_object() && node.contains("template");
}

std::unique_ptr<GameObject> ObjectTreeReader::ReadRoot(const json& node, const std::string& pointer) {
  if (IsInstance(node)) return MakeInstance(node, pointer);
  // ReadName goes first: it checks that the node is an object, which ReadObject takes for granted.
  auto object = std::make_unique<GameObject>(ReadName(node, pointer, true), nullptr);
  ReadObject(node, pointer, *object);
  return object;
}

void ObjectTreeReader::ReadChild(const json& node, const std::string& pointer, GameObject& parent) {
  if (IsInstance(node)) {
    GameObject::Attach(MakeInstance(node, pointer), parent.transform());
    return;
  }
  GameObject& object = GameObject::Create(ReadName(node, pointer, true), parent.transform());
  ReadObject(node, pointer, object);
}

// Returns the checked name, or an empty string when it is absent and not required. An empty name
// in the document is refused, so an empty result can only mean absence, and ApplyInstanceOverrides
// depends on that. '/' is refused because it separates the names in a path.
std::string ObjectTreeReader::ReadName(const json& node, const std::string& pointer, bool required) {
  if (!node.is_object()) context_.Fail(pointer, "expected an object, got " + DescribeJson(node));
  const json* name = Find(node, "name");
  if (!name) {
    if (required) context_.Fail(pointer, "missing \"name\"");
    return {};
  }
  const std::string namePointer = AppendPointer(pointer, "name");
  if (!name->is_string()) context_.Fail(namePointer, "expected a string, got " + DescribeJson(*name));
  const std::string value = name->get<std::string>();
  if (value.empty() || value.find('/') != std::string::npos) {
    context_.Fail(namePointer, "object names must be non-empty and contain no '/'");
  }
  return value;
}

// Applies the keys that are present; an absent one leaves what the new object already has.
// Children are read last and come back here through ReadChild.
void ObjectTreeReader::ReadObject(const json& node, const std::string& pointer, GameObject& object) {
  RequireKeys(context_, node, pointer, {"name", "tag", "layer", "active", "transform", "components", "children"});
  if (const json* tag = Find(node, "tag")) {
    if (!tag->is_string()) context_.Fail(AppendPointer(pointer, "tag"), "expected a string, got " + DescribeJson(*tag));
    object.SetTag(tag->get<std::string>());
  }
  if (const json* layer = Find(node, "layer")) {
    const std::string layerPointer = AppendPointer(pointer, "layer");
    if (!layer->is_string()) context_.Fail(layerPointer, "expected a layer name, got " + DescribeJson(*layer));
    const int index = Layers::NameToLayer(layer->get<std::string>());
    // A negative index means that no layer has this name; the message then lists the names that
    // exist.
    if (index < 0) context_.Fail(layerPointer, UnknownLayerFault(layer->get<std::string>()));
    object.SetLayer(index);
  }
  if (const json* active = Find(node, "active")) {
    if (!active->is_boolean()) {
      context_.Fail(AppendPointer(pointer, "active"), "expected a boolean, got " + DescribeJson(*active));
    }
    object.SetActive(active->get<bool>());
  }
  if (const json* transform = Find(node, "transform")) {
    ReadTransform(*transform, AppendPointer(pointer, "transform"), object.transform());
  }
  if (const json* components = Find(node, "components")) {
    const std::string listPointer = AppendPointer(pointer, "components");
    if (!components->is_array()) context_.Fail(listPointer, "expected an array, got " + DescribeJson(*components));
    for (std::size_t i = 0; i < components->size(); ++i) {
      ReadComponent((*components)[i], AppendPointer(listPointer, i), object);
    }
  }
  if (const json* children = Find(node, "children")) {
    const std::string listPointer = AppendPointer(pointer, "children");
    if (!children->is_array()) context_.Fail(listPointer, "expected an array, got " + DescribeJson(*children));
    for (std::size_t i = 0; i < children->size(); ++i) ReadChild((*children)[i], AppendPointer(listPointer, i), object);
  }
}

// The locals start with the current values, so a field that the reader leaves untouched is written
// back unchanged. The setters run only after all three have been read, so a fault leaves the
// transform as it was.
void ObjectTreeReader::ReadTransform(const json& node, const std::string& pointer, Transform& transform) {
  glm::vec3 position = transform.localPosition();
  glm::quat rotation = transform.localRotation();
  glm::vec3 scale = transform.localScale();
  ReadFields(context_, node, pointer, [&](FieldVisitor& v) {
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
  });
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale(scale);
}

void ObjectTreeReader::ReadComponent(const json& node, const std::string& pointer, GameObject& object) {
  if (!node.is_object()) context_.Fail(pointer, "expected a component object, got " + DescribeJson(node));
  RequireKeys(context_, node, pointer, {"type", "enabled", "fields"});
  const json* type = Find(node, "type");
  // The code counts on Fail not returning, here as elsewhere: type is dereferenced just below.
  if (!type) context_.Fail(pointer, "missing \"type\"");
  const std::string typePointer = AppendPointer(pointer, "type");
  if (!type->is_string()) context_.Fail(typePointer, "expected a type name, got " + DescribeJson(*type));
  const std::string name = type->get<std::string>();
  std::unique_ptr<Component> created = ComponentRegistry::Instance().CreateComponent(name);
  if (!created) context_.Fail(typePointer, "unknown component type '" + name + "'");
  Component& component = object.AddComponent(std::move(created), name);
  if (const json* enabled = Find(node, "enabled")) {
    const std::string enabledPointer = AppendPointer(pointer, "enabled");
    if (!enabled->is_boolean()) context_.Fail(enabledPointer, "expected a boolean, got " + DescribeJson(*enabled));
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // "enabled": true is accepted on a component that is not a Behaviour, since it asks for no
    // change. False is a fault because there is no flag to turn off.
    if (!behaviour && !enabled->get<bool>()) context_.Fail(enabledPointer, "a '" + name + "' cannot be disabled");
    if (behaviour) behaviour->SetEnabled(enabled->get<bool>());
  }
  if (const json* fields = Find(node, "fields")) {
    ReadFields(context_, *fields, AppendPointer(pointer, "fields"), [&](FieldVisitor& v) { component.Visit(v); });
  }
}

// Loads the template that the node names. The two kinds of load error caught here are reported at
// the "template" value, so the message points to the place in the scene that asked for it.
std::shared_ptr<TemplateAsset> ObjectTreeReader::InstanceTemplate(const json& node, const std::string& pointer) {
  const std::string templatePointer = AppendPointer(pointer, "template");
  const json& path = node.at("template");
  if (!path.is_string()) context_.Fail(templatePointer, "expected a template path, got " + DescribeJson(path));
  const std::string resource = path.get<std::string>();
  // A malformed path is reported before the store is asked to load it.
  if (const std::string fault = ResourcePathFault(resource); !fault.empty()) context_.Fail(templatePointer, fault);
  std::shared_ptr<TemplateAsset> asset;
  try {
    asset = store_.LoadTemplate(resource);
  } catch (const ResourcePathError& e) {
    context_.Fail(templatePointer, e.fault());
  } catch (const AssetKindError& e) {
    context_.Fail(templatePointer, "'" + resource + "' is not a template (" + e.what() + ")");
  }
  if (!asset) context_.Fail(templatePointer, "no template '" + resource + "'");
  // MakeInstance dereferences the root, so an asset without one has to stop here.
  if (!asset->root()) context_.Fail(templatePointer, "template '" + resource + "' is still being loaded");
  return asset;
}

// An instance may change only its root's name, transform and active state. Keys such as
// "components" or "children" are refused, so that content comes from the template alone.
void ObjectTreeReader::ApplyInstanceOverrides(const json& node, const std::string& pointer, GameObject& object) {
  RequireKeys(context_, node, pointer, {"template", "name", "transform", "active"});
  if (std::string name = ReadName(node, pointer, false); !name.empty()) object.SetName(std::move(name));
  if (const json* transform = Find(node, "transform")) {
    ReadTransform(*transform, AppendPointer(pointer, "transform"), object.transform());
  }
  if (const json* active = Find(node, "active")) {
    if (!active->is_boolean()) {
      context_.Fail(AppendPointer(pointer, "active"), "expected a boolean, got " + DescribeJson(*active));
    }
    object.SetActive(active->get<bool>());
  }
}

}  // namespace engine
