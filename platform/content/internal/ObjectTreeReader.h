#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/internal/JsonFieldReader.h"
#include "platform/core/GameObject.h"

namespace engine {

class ResourceStore;

// Builds trees of template objects from the object JSON of a template or a scene, in
// two passes: objects, components and their fields first, then the references
// between them. Throws ContentError naming the file and the JSON path.
class ObjectTreeReader {
 public:
  ObjectTreeReader(ResourceStore& store, std::string file);

  // A template: one object; references are paths from it ("." is the root itself).
  std::unique_ptr<GameObject> ReadTemplate(const nlohmann::json& document);
  // A scene, {"objects": [...]}: references start with a root object's name, and an
  // object may be an instance of a template ({"template": path, name, transform, active}).
  std::vector<std::unique_ptr<GameObject>> ReadScene(const nlohmann::json& document);

 private:
  std::unique_ptr<GameObject> ReadRoot(const nlohmann::json& node, const std::string& pointer);
  void ReadChild(const nlohmann::json& node, const std::string& pointer, GameObject& parent);
  void ReadObject(const nlohmann::json& node, const std::string& pointer, GameObject& object);
  void ReadTransform(const nlohmann::json& node, const std::string& pointer, Transform& transform);
  void ReadComponent(const nlohmann::json& node, const std::string& pointer, GameObject& object);
  std::shared_ptr<TemplateAsset> InstanceTemplate(const nlohmann::json& node, const std::string& pointer);
  void ApplyInstanceOverrides(const nlohmann::json& node, const std::string& pointer, GameObject& object);
  std::string ReadName(const nlohmann::json& node, const std::string& pointer, bool required);
  bool IsInstance(const nlohmann::json& node) const;

  ResourceStore& store_;
  FieldReadContext context_;
  bool scene_ = false;
};

}  // namespace engine
