/*
 * Writes visited fields out as JSON, in the form the field reader takes back. WriteFields runs the
 * visit over a stack of open JSON values with the root object at the bottom. Put adds a value to
 * the top one, and a list or record is built on the stack until Close stores it in its parent.
 * References become paths through the context's pathOf, assets become their resource paths, and
 * what cannot be expressed that way throws std::invalid_argument.
 */
#include "platform/content/internal/JsonFieldWriter.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/content/AudioClip.h"
#include "platform/content/Sprite.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/ShortestFloatText.h"

namespace engine {

using nlohmann::json;

// Goes through decimal text because JSON numbers are held as doubles: widening 0.1f directly would
// be written as 0.10000000149011612.
double ShortestDouble(float value) { return std::strtod(ShortestFloatText(value).c_str(), nullptr); }

namespace {

// Expects count floats lying one after another, as the components of a glm vector do from x on.
json Vector(const float* values, int count) {
  json out = json::array();
  for (int i = 0; i < count; ++i) out.push_back(ShortestDouble(values[i]));
  return out;
}

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(FieldWriteContext& context) : context_(context) { stack_.push_back(json::object()); }

  // Moves the root out, so it may be called once, after every list and record has been closed.
  json Take() { return std::move(stack_.front()); }

  void Field(const char* name, bool& value) override { Put(name, value); }
  void Field(const char* name, int& value) override { Put(name, value); }
  void Field(const char* name, float& value) override { Put(name, ShortestDouble(value)); }
  void Field(const char* name, std::string& value) override { Put(name, value); }
  void Field(const char* name, glm::vec2& value) override { Put(name, Vector(&value.x, 2)); }
  void Field(const char* name, glm::vec3& value) override { Put(name, Vector(&value.x, 3)); }
  void Field(const char* name, glm::vec4& value) override { Put(name, Vector(&value.x, 4)); }
  void Field(const char* name, glm::quat& value) override {
    const glm::vec3 euler = QuatToEuler(value);
    Put(name, Vector(&euler.x, 3));
  }
  void Field(const char* name, Ref<GameObject>& value) override { PutReference(name, value.Get()); }
  void Field(const char* name, std::shared_ptr<Sprite>& value) override { PutAsset(name, value); }
  void Field(const char* name, std::shared_ptr<AudioClip>& value) override { PutAsset(name, value); }
  void Field(const char* name, std::shared_ptr<TextAsset>& value) override { PutAsset(name, value); }

 protected:
  void ObjectField(const char* name, ObjectSlot& slot) override { PutReference(name, slot.current); }

  void ComponentField(const char* name, ComponentSlot& slot) override {
    Component* target = slot.current;
    if (!target) {
      Put(name, nullptr);
    } else {
      // A path names an object; the field takes that object's first component of its type.
      if (slot.pick(target->gameObject()) != target) {
        // With two components of the type on one object, a reference to the second would be read
        // back as the first, so writing stops instead.
        throw std::invalid_argument(std::string("field '") + name +
                                    "' refers to a component that is not the first of its type on its object");
      }
      Put(name, Path(name, target->gameObject()));
    }
  }

  void TemplateField(const char* name, std::shared_ptr<TemplateAsset>& value) override { PutAsset(name, value); }
  void DataAssetField(const char* name, std::shared_ptr<DataAsset>& value,
                      const std::function<bool(const DataAsset&)>&) override {
    PutAsset(name, value);
  }

  bool BeginList(const char* name, std::size_t&) override {
    names_.push_back(name);
    stack_.push_back(json::array());
    // Always true, with the size left alone, so the caller visits the list at its present length.
    return true;
  }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndList() override { Close(); }

  bool BeginRecord(const char* name) override {
    names_.push_back(name);
    stack_.push_back(json::object());
    return true;
  }
  void EndRecord() override { Close(); }

 private:
  void Put(const char* name, json value) {
    json& top = stack_.back();
    // Array elements arrive with an empty name, which is dropped; their order alone places them.
    if (top.is_array()) {
      top.push_back(std::move(value));
    } else {
      top[name] = std::move(value);
    }
  }

  void Close() {
    // The finished value leaves the stack before Put runs, so it lands in its parent and not in
    // itself. For "points" holding 1 and 2, the array [1,2] is popped and then stored under
    // "points" in the object below.
    json done = std::move(stack_.back());
    stack_.pop_back();
    Put(names_.back().c_str(), std::move(done));
    names_.pop_back();
  }

  std::string Path(const char* name, const GameObject& object) {
    if (!context_.pathOf) throw std::invalid_argument(std::string("field '") + name + "': references cannot be written here");
    return context_.pathOf(object);
  }

  void PutReference(const char* name, GameObject* target) {
    if (!target) {
      Put(name, nullptr);
    } else {
      Put(name, Path(name, *target));
    }
  }

  template <typename T>
  void PutAsset(const char* name, const std::shared_ptr<T>& asset) {
    if (!asset) {
      Put(name, nullptr);
    } else {
      // An empty path would be read back as no asset at all, losing the reference silently.
      if (asset->path().empty()) {
        throw std::invalid_argument(std::string("field '") + name + "' holds an asset that has no resource path");
      }
      Put(name, asset->path());
    }
  }

  FieldWriteContext& context_;
  std::vector<json> stack_;
  std::vector<std::string> names_;
};

}  // namespace

json WriteFields(FieldWriteContext& context, const std::function<void(FieldVisitor&)>& visit) {
  JsonFieldWriter writer(context);
  visit(writer);
  return writer.Take();
}

}  // namespace engine
