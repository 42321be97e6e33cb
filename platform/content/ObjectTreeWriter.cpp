/*
 * Turns an object tree into template JSON with the keys that ObjectTreeReader accepts, going from
 * the root down and writing each component's fields through its Visit. References become paths
 * below the root. What could not be found again by name, such as an unnamed layer or an ambiguous
 * path, throws std::invalid_argument.
 */
#include "platform/content/internal/ObjectTreeWriter.h"

#include <stdexcept>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/internal/JsonFieldWriter.h"
#include "platform/core/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

json Vec3(const glm::vec3& v) { return json::array({ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z)}); }

class TemplateWriter {
 public:
  explicit TemplateWriter(const GameObject& root) : root_(root) {
    // The callback keeps this, so the writer must stay at one address while fields are written.
    context_.pathOf = [this](const GameObject& object) { return PathOf(object); };
  }

  json Write(const GameObject& object) {
    json out = json::object();
    out["name"] = object.name();
    out["tag"] = object.tag();
    const std::string& layer = Layers::LayerToName(object.layer());
    if (layer.empty()) throw std::invalid_argument("object '" + object.name() + "' is on an unnamed layer");
    out["layer"] = layer;
    out["active"] = object.activeSelf();
    const Transform& t = object.transform();
    out["transform"] = {{"position", Vec3(t.localPosition())},
                        {"rotation", Vec3(QuatToEuler(t.localRotation()))},
                        {"scale", Vec3(t.localScale())}};
    json components = json::array();
    for (const auto& component : object.components()) {
      if (component->IsDestroyed()) continue;
      const std::string type = ComponentRegistry::Instance().TypeNameOf(*component);
      if (type.empty()) throw std::invalid_argument("object '" + object.name() + "' has a component of an unregistered type");
      // nlohmann reads a braced list of string-and-value pairs as an object, so this is {"type":
      // ...} and not an array.
      json entry = {{"type", type}};
      if (!component->enabled()) entry["enabled"] = false;
      Component* target = component.get();
      entry["fields"] = WriteFields(context_, [target](FieldVisitor& v) { target->Visit(v); });
      components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (const auto& child : object.children()) {
      if (!child->IsDestroyed()) children.push_back(Write(*child));
    }
    out["children"] = std::move(children);
    return out;
  }

 private:
  // For a Gun under a Turret under the root this gives "Turret/Gun": names are put in front while
  // climbing, and the root's own is left out. Reaching null means that the object is not under the
  // root.
  std::string PathOf(const GameObject& object) const {
    if (&object == &root_) return ".";
    std::string path;
    const GameObject* at = &object;
    for (; at && at != &root_; at = at->parent()) path = path.empty() ? at->name() : at->name() + "/" + path;
    if (!at) throw std::invalid_argument("a field refers to '" + object.name() + "', outside the written tree");
    // Looks the path up as a reader would. With two siblings of one name it can reach the other
    // one, and the reference would change its target when read back.
    const Transform* found = root_.transform().Find(path);
    if (!found || &found->gameObject() != &object) {
      throw std::invalid_argument("the path '" + path + "' names another object (siblings share a name)");
    }
    return path;
  }

  const GameObject& root_;
  FieldWriteContext context_;
};

}  // namespace

json WriteTemplate(const GameObject& root) { return TemplateWriter(root).Write(root); }

}  // namespace engine
