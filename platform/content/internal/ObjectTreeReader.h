#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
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
  // Checks a scene as ReadScene reads it, without copying the templates it
  // instances: an instance stands in as an empty object, and references into it
  // are looked up in its template.
  void CheckScene(const nlohmann::json& document);

 private:
  std::unique_ptr<GameObject> ReadRoot(const nlohmann::json& node, const std::string& pointer);
  void ReadChild(const nlohmann::json& node, const std::string& pointer, GameObject& parent);
  void ReadObject(const nlohmann::json& node, const std::string& pointer, GameObject& object);
  void ReadTransform(const nlohmann::json& node, const std::string& pointer, Transform& transform);
  void ReadComponent(const nlohmann::json& node, const std::string& pointer, GameObject& object);
  std::shared_ptr<TemplateAsset> InstanceTemplate(const nlohmann::json& node, const std::string& pointer);
  // The instance's copy, or when checking its stand-in.
  std::unique_ptr<GameObject> MakeInstance(const nlohmann::json& node, const std::string& pointer);
  GameObject* FindInScene(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) const;
  void ApplyInstanceOverrides(const nlohmann::json& node, const std::string& pointer, GameObject& object);
  std::string ReadName(const nlohmann::json& node, const std::string& pointer, bool required);
  bool IsInstance(const nlohmann::json& node) const;

  ResourceStore& store_;
  FieldReadContext context_;
  bool scene_ = false;
  bool checking_ = false;
  // When checking: each instance's stand-in and the template root it stands for.
  std::unordered_map<const GameObject*, const GameObject*> standIns_;
};

}  // namespace engine
