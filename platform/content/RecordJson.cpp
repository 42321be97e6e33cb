/*
 * Turns records into JSON text and back by passing a writing or a reading visitor to the caller's
 * visit function. Both visitors keep a stack of the lists and records they are inside, pushed by
 * the Begin calls and popped by the matching End calls, and the innermost entry decides where a
 * field is put or looked up. The reader also carries a path along that stack for its error
 * messages. Field kinds that a record cannot hold are refused in a shared base class.
 */
#include "platform/content/RecordJson.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/content/internal/JsonFieldWriter.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// What a record cannot hold, for both directions.
class RecordFieldVisitor : public FieldVisitor {
 public:
  using FieldVisitor::Field;

  void Field(const char* name, glm::vec2&) override { Unsupported(name); }
  void Field(const char* name, glm::vec3&) override { Unsupported(name); }
  void Field(const char* name, glm::vec4&) override { Unsupported(name); }
  void Field(const char* name, glm::quat&) override { Unsupported(name); }
  void Field(const char* name, Ref<GameObject>&) override { Unsupported(name); }
  void Field(const char* name, std::shared_ptr<Sprite>&) override { Unsupported(name); }
  void Field(const char* name, std::shared_ptr<AudioClip>&) override { Unsupported(name); }
  void Field(const char* name, std::shared_ptr<TextAsset>&) override { Unsupported(name); }

 protected:
  void ObjectField(const char* name, ObjectSlot&) override { Unsupported(name); }
  void ComponentField(const char* name, ComponentSlot&) override { Unsupported(name); }
  void TemplateField(const char* name, std::shared_ptr<TemplateAsset>&) override { Unsupported(name); }
  void DataAssetField(const char* name, std::shared_ptr<DataAsset>&,
                      const std::function<bool(const DataAsset&)>&) override {
    Unsupported(name);
  }

 private:
  // A logic_error and not a RecordFormatError, because the fault lies in the type being visited
  // and not in the text.
  [[noreturn]] static void Unsupported(const char* name) {
    throw std::logic_error(std::string("record field '") + name +
                           "': a record holds numbers, true/false, texts, lists and records only");
  }
};

class RecordWriter final : public RecordFieldVisitor {
 public:
  using RecordFieldVisitor::Field;

  // Starts as an object, so a visit that names no field still gives {} and not null.
  Json root = Json::object();

  void Field(const char* name, bool& value) override { Put(name, value); }
  void Field(const char* name, int& value) override { Put(name, value); }
  // JSON numbers are held as doubles, and simply widening 0.1f would write 0.10000000149011612.
  void Field(const char* name, float& value) override { Put(name, ShortestDouble(value)); }
  void Field(const char* name, std::string& value) override { Put(name, value); }

 protected:
  bool BeginList(const char* name, std::size_t&) override {
    // The pointer leads into the parent's storage, which may move when the parent grows. It stays
    // good because new values go only into the innermost entry, so the parent gets none until this
    // one is popped.
    open_.push_back(&Put(name, Json::array()));
    return true;
  }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndList() override { open_.pop_back(); }
  bool BeginRecord(const char* name) override {
    open_.push_back(&Put(name, Json::object()));
    return true;
  }
  void EndRecord() override { open_.pop_back(); }

 private:
  // Inside a list the name is "" and the value goes to its end.
  Json& Put(const char* name, Json value) {
    Json& into = open_.empty() ? root : *open_.back();
    if (into.is_array()) {
      into.push_back(std::move(value));
      return into.back();
    }
    // The reference returned is to the stored value, not to the argument, so that BeginList and
    // BeginRecord can keep its address.
    return into[name] = std::move(value);
  }

  std::vector<Json*> open_;  // the lists and records being written, innermost last
};

// Holds pointers into the parsed document, which must outlive it. Each field is checked for its
// type before the target is written, so a field that fails keeps its old value.
class RecordReader final : public RecordFieldVisitor {
 public:
  using RecordFieldVisitor::Field;

  explicit RecordReader(const Json& root) { open_.push_back({&root, "", 0}); }

  void Field(const char* name, bool& value) override {
    const auto [json, where] = Find(name);
    if (!json.is_boolean()) Fail("expected true or false at " + where);
    value = json.get<bool>();
  }
  void Field(const char* name, int& value) override {
    const auto [json, where] = Find(name);
    // A number written as 1.0 counts as a float and fails here, even though its value is whole.
    if (!json.is_number_integer()) Fail("expected an integer at " + where);
    const auto raw = json.get<long long>();
    if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
      Fail("integer out of range at " + where);
    }
    value = static_cast<int>(raw);
  }
  void Field(const char* name, float& value) override {
    const auto [json, where] = Find(name);
    // Whole numbers are accepted as well, so 3 reads as 3.0f.
    if (!json.is_number()) Fail("expected a number at " + where);
    value = json.get<float>();
  }
  void Field(const char* name, std::string& value) override {
    const auto [json, where] = Find(name);
    if (!json.is_string()) Fail("expected a text at " + where);
    value = json.get<std::string>();
  }

 protected:
  bool BeginList(const char* name, std::size_t& size) override {
    const auto [json, where] = Find(name);
    if (!json.is_array()) Fail("expected a list at " + where);
    // Tells the visiting side how many elements to ask for. Find relies on this, since it does not
    // check the index itself.
    size = json.size();
    open_.push_back({&json, where, 0});
    return true;
  }
  // Has to run before the element's own field or record is looked up, because Find picks the
  // element by this index.
  void BeginElement(std::size_t index) override { open_.back().index = index; }
  void EndElement() override {}
  void EndList() override { open_.pop_back(); }
  bool BeginRecord(const char* name) override {
    const auto [json, where] = Find(name);
    if (!json.is_object()) Fail("expected an object at " + where);
    open_.push_back({&json, where, 0});
    return true;
  }
  void EndRecord() override { open_.pop_back(); }

 private:
  struct Open {
    const Json* json;
    std::string path;
    std::size_t index;  // the element being read, in a list
  };
  struct Found {
    const Json& json;
    std::string where;
  };

  // In a list the name is ignored and the index decides. For {"Skins":{"List":[6]}} the lookups
  // give /Skins, then /Skins/List, then /Skins/List/0 for the 6.
  Found Find(const char* name) const {
    const Open& open = open_.back();
    if (open.json->is_array()) return {(*open.json)[open.index], open.path + "/" + std::to_string(open.index)};
    const std::string where = open.path + "/" + name;
    const auto it = open.json->find(name);
    if (it == open.json->end()) Fail("missing field " + where);
    return {*it, where};
  }
  [[noreturn]] static void Fail(const std::string& fault) { throw RecordFormatError(fault); }

  std::vector<Open> open_;
};

}  // namespace

std::string WriteRecordJson(const std::function<void(FieldVisitor&)>& visit) {
  RecordWriter writer;
  visit(writer);
  // dump throws nlohmann's type_error when a text is not valid UTF-8.
  return writer.root.dump();
}

void ReadRecordJson(const std::string& text, const std::function<void(FieldVisitor&)>& visit) {
  // The false turns off the parser's exceptions, so bad syntax comes back as a discarded value and
  // callers see a RecordFormatError instead of a library type.
  const Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw RecordFormatError("not valid JSON");
  if (!parsed.is_object()) throw RecordFormatError("expected an object");
  RecordReader reader(parsed);
  // Values go straight into the caller's fields, so those read before a fault keep their new
  // values.
  visit(reader);
}

}  // namespace engine
