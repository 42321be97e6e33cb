/*
 * Reads JSON into the fields that a visit function names, and settles references between objects
 * in a second step. ReadFields opens one JSON object; a Field call takes its value from the
 * innermost open frame, checks its type and stores it, while lists and records push a frame of
 * their own. Keys nobody asked for are errors once their object closes. References that name a
 * target are only queued in the context, since the whole tree must be read first, so
 * ResolveReferences has to run later, while the visited members still sit at the same addresses.
 */
#include "platform/content/internal/JsonFieldReader.h"

#include <cmath>
#include <cxxabi.h>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/content/AudioClip.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonPointer.h"
#include "platform/content/ResourcePath.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Sprite.h"
#include "platform/content/TemplateAsset.h"

namespace engine {

using nlohmann::json;

std::string DescribeJson(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

// Callers count on this not returning: they use the value they have just checked without an else
// branch.
void FieldReadContext::Fail(const std::string& pointer, const std::string& fault) const {
  throw ContentError(file, pointer, fault);
}

namespace {

// The demangler allocates its result with malloc, hence the free here. When it fails, the raw type
// name is returned, so a message can still be built.
std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
  std::free(readable);
  return out;
}

class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(FieldReadContext& context, const json& fields, const std::string& pointer) : context_(context) {
    if (!fields.is_object()) context_.Fail(pointer, "expected an object of fields, got " + DescribeJson(fields));
    frames_.push_back({&fields, pointer, false, 0, {}, {}});
  }

  // The root frame has no EndRecord to close it, so its check for unknown keys is made here, after
  // the visit.
  void Finish() { CloseObject(frames_.back()); }

  void Field(const char* name, bool& value) override {
    if (const json* v = Lookup(name)) {
      if (!v->is_boolean()) Expected("a boolean", *v);
      value = v->get<bool>();
    }
  }
  void Field(const char* name, int& value) override {
    if (const json* v = Lookup(name)) value = ReadInt(*v);
  }
  void Field(const char* name, float& value) override {
    if (const json* v = Lookup(name)) value = ReadFloat(*v);
  }
  void Field(const char* name, std::string& value) override {
    if (const json* v = Lookup(name)) {
      if (!v->is_string()) Expected("a string", *v);
      value = v->get<std::string>();
    }
  }
  void Field(const char* name, glm::vec2& value) override { ReadVector<2>(name, value); }
  void Field(const char* name, glm::vec3& value) override { ReadVector<3>(name, value); }
  void Field(const char* name, glm::vec4& value) override { ReadVector<4>(name, value); }
  void Field(const char* name, glm::quat& value) override {
    glm::vec3 euler(0.0f);
    if (ReadVector<3>(name, euler)) value = EulerToQuat(euler);
  }

  void Field(const char* name, Ref<GameObject>& value) override {
    ObjectSlot slot;
    // Captures the member by reference and may run as late as ResolveReferences, so the member
    // must not move or die before then.
    slot.assign = [&value](GameObject* object) { value.Reset(object); };
    ObjectField(name, slot);
  }

  void Field(const char* name, std::shared_ptr<Sprite>& value) override {
    ReadAsset(name, value, "sprite", [this](const std::string& path) { return Store().LoadSprite(path); });
  }
  void Field(const char* name, std::shared_ptr<AudioClip>& value) override {
    ReadAsset(name, value, "audio clip", [this](const std::string& path) { return Store().LoadAudioClip(path); });
  }
  void Field(const char* name, std::shared_ptr<TextAsset>& value) override {
    ReadAsset(name, value, "text asset", [this](const std::string& path) { return Store().LoadText(path); });
  }

 protected:
  // A left-out key keeps the member as it is, null or "" clears it at once, and a path waits in
  // the queue with its setter.
  void ObjectField(const char* name, ObjectSlot& slot) override {
    const json* v = Lookup(name);
    if (!v) return;
    if (IsNone(*v)) {
      slot.assign(nullptr);
      return;
    }
    PendingReference& pending = Defer(*v);
    pending.assignObject = slot.assign;
  }

  void ComponentField(const char* name, ComponentSlot& slot) override {
    const json* v = Lookup(name);
    if (!v) return;
    if (IsNone(*v)) {
      slot.assign(nullptr);
      return;
    }
    PendingReference& pending = Defer(*v);
    pending.slot = slot;
  }

  void TemplateField(const char* name, std::shared_ptr<TemplateAsset>& value) override {
    ReadAsset(name, value, "template", [this](const std::string& path) { return Store().LoadTemplate(path); });
  }

  void DataAssetField(const char* name, std::shared_ptr<DataAsset>& value,
                      const std::function<bool(const DataAsset&)>& isExpectedType) override {
    // Works on a local pointer, so that an asset of the wrong type fails before the member has
    // changed.
    std::shared_ptr<DataAsset> loaded = value;
    if (!ReadAsset(name, loaded, "data asset", [this](const std::string& path) { return Store().LoadDataAsset(path); })) {
      return;
    }
    if (loaded && !isExpectedType(*loaded)) {
      context_.Fail(Pointer(), "data asset '" + loaded->path() + "' is a " +
                                  ComponentRegistry::Instance().TypeNameOf(*loaded) + ", not the type this field holds");
    }
    value = std::move(loaded);
  }

  bool BeginList(const char* name, std::size_t& size) override {
    const json* v = Lookup(name);
    if (!v) return false;
    if (!v->is_array()) Expected("an array", *v);
    size = v->size();
    // Pointer() still names the list at this moment. The frame keeps that text as the prefix for
    // its elements, and place_ as its opener for PopFrame to put back.
    frames_.push_back({v, Pointer(), true, 0, {}, place_});
    return true;
  }
  void BeginElement(std::size_t index) override { frames_.back().index = index; }
  void EndElement() override {}
  void EndList() override { PopFrame(); }

  bool BeginRecord(const char* name) override {
    const json* v = Lookup(name);
    if (!v) return false;
    if (!v->is_object()) Expected("an object", *v);
    frames_.push_back({v, Pointer(), false, 0, {}, place_});
    return true;
  }
  void EndRecord() override {
    // Must come before PopFrame, which discards the record of the keys that were found.
    CloseObject(frames_.back());
    PopFrame();
  }

 private:
  // The value last looked up: a key or an element of a frame. Its JSON pointer is
  // spelled out only when a message needs it.
  struct Place {
    // An index, not a pointer, because frames_ may reallocate when a nested list or record is
    // pushed.
    std::size_t frame = 0;
    // The text is not copied, so a name passed to Field has to outlive the reading of that field,
    // nested values included.
    const char* key = nullptr;  // null: the element at index
    std::size_t index = 0;
  };

  struct Frame {
    const json* node;
    std::string pointer;
    bool isList;
    std::size_t index;
    // Holds addresses inside the parsed JSON, which therefore must not be changed while it is
    // read.
    std::vector<const json*> found;  // values of the object's keys that were asked for
    Place opener;                    // the place of the list or record itself
  };

  // The value of a field (or of the current list element), null when the file leaves it out.
  const json* Lookup(const char* name) {
    // In a list the name is ignored and the element set by BeginElement is taken; the index is in
    // range because BeginList reported the array's size. In an object, place_ moves only when the
    // key exists, so it stays on a value that was really found.
    Frame& frame = frames_.back();
    if (frame.isList) {
      place_ = {frames_.size() - 1, nullptr, frame.index};
      return &(*frame.node)[frame.index];
    }
    auto it = frame.node->find(name);
    if (it == frame.node->end()) return nullptr;
    place_ = {frames_.size() - 1, name, 0};
    frame.found.push_back(&*it);
    return &*it;
  }

  // With a frame at "/components/2/fields" and the key "speed" this gives
  // "/components/2/fields/speed"; in a list the element's index is appended instead.
  std::string Pointer() const {
    const Frame& frame = frames_[place_.frame];
    return place_.key ? AppendPointer(frame.pointer, place_.key) : AppendPointer(frame.pointer, place_.index);
  }

  void PopFrame() {
    // Goes back to the place in the enclosing frame first, so that place_ never refers to a frame
    // that has been popped.
    place_ = frames_.back().opener;
    frames_.pop_back();
  }

  void CloseObject(Frame& frame) {
    // Duplicates are dropped because a field may be visited twice, which would otherwise upset the
    // size comparison. Equal sizes then mean that every key was asked for. Given the keys "speed"
    // and "sped" with only "speed" visited, found has 1 entry against 2, and the loop reports
    // "sped".
    std::sort(frame.found.begin(), frame.found.end());
    frame.found.erase(std::unique(frame.found.begin(), frame.found.end()), frame.found.end());
    if (frame.found.size() == frame.node->size()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
      if (!std::binary_search(frame.found.begin(), frame.found.end(), &*it)) {
        context_.Fail(AppendPointer(frame.pointer, it.key()), "unknown field '" + it.key() + "'");
      }
    }
  }

  [[noreturn]] void Expected(const std::string& what, const json& got) {
    context_.Fail(Pointer(), "expected " + what + ", got " + DescribeJson(got));
  }

  int ReadInt(const json& v) {
    if (v.is_number_integer()) {
      const auto raw = v.get<long long>();
      // Has to test the unsigned value itself: 18446744073709551615 turns into -1 as a long long
      // and would pass the range check below.
      if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
        context_.Fail(Pointer(), "integer out of range");
      }
      if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
        context_.Fail(Pointer(), "integer out of range");
      }
      return static_cast<int>(raw);
    }
    if (v.is_number_float()) {
      const double raw = v.get<double>();
      // Whole numbers written as floats are accepted: 3.0 gives 3, while 3.5 fails here and 1e10
      // fails the range check that follows.
      if (raw != std::floor(raw)) context_.Fail(Pointer(), "expected an integer, got " + v.dump());
      if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
        context_.Fail(Pointer(), "integer out of range");
      }
      return static_cast<int>(raw);
    }
    Expected("an integer", v);
  }

  // A number at the current place, or at its element `element` when one is given.
  float ReadFloat(const json& v, std::optional<std::size_t> element = std::nullopt) {
    if (!v.is_number()) {
      // Inside a vector the message points at the element, so a bad second number of "/offset" is
      // reported at "/offset/1".
      context_.Fail(element ? AppendPointer(Pointer(), *element) : Pointer(), "expected a number, got " + DescribeJson(v));
    }
    return v.get<float>();
  }

  template <int N, typename Vec>
  bool ReadVector(const char* name, Vec& value) {
    const json* v = Lookup(name);
    if (!v) return false;
    if (!v->is_array() || v->size() != N) Expected("an array of " + std::to_string(N) + " numbers", *v);
    // Filled apart from the member, so a fault in a later element does not leave a half-read
    // vector behind. The length must be exactly N.
    Vec read;
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) read[static_cast<int>(i)] = ReadFloat((*v)[i], i);
    value = read;
    return true;
  }

  static bool IsNone(const json& v) { return v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()); }

  PendingReference& Defer(const json& v) {
    if (!context_.referencesAllowed) context_.Fail(Pointer(), "object references are not allowed here");
    // Indices count only when a copy table is present; in an ordinary content file a number is
    // rejected as not being an object path.
    const bool byIndex = context_.copies && v.is_number_unsigned();
    if (!v.is_string() && !byIndex) Expected("an object path", v);
    PendingReference pending;
    // Spelled out now, since the frames it is built from are gone by the time the reference is
    // resolved.
    pending.pointer = Pointer();
    pending.value = v;
    context_.references.push_back(std::move(pending));
    // The entry still lacks its setter; the caller must fill it in straight away.
    return context_.references.back();
  }

  ResourceStore& Store() {
    if (!context_.store) context_.Fail(Pointer(), "assets cannot be loaded here");
    return *context_.store;
  }

  // Reads an asset field; false when the file leaves it out.
  template <typename T, typename Load>
  bool ReadAsset(const char* name, std::shared_ptr<T>& value, const char* kind, Load load) {
    const json* v = Lookup(name);
    if (!v) return false;
    // None counts as a value that was read: the member becomes null and the result is true, unlike
    // a left-out key, which gives false.
    if (IsNone(*v)) {
      value = nullptr;
      return true;
    }
    if (context_.copies && v->is_number_unsigned()) {
      const auto index = v->get<std::size_t>();
      if (index >= context_.copies->assets.size()) context_.Fail(Pointer(), "asset index out of range");
      // The cast yields null for an asset of another kind, and also for an empty table entry, so
      // both end in the error below.
      value = std::dynamic_pointer_cast<T>(context_.copies->assets[index]);
      if (!value) context_.Fail(Pointer(), std::string("copied asset is not a ") + kind);
      return true;
    }
    if (!v->is_string()) Expected(std::string("a ") + kind + " path", *v);
    const std::string path = v->get<std::string>();
    if (const std::string fault = ResourcePathFault(path); !fault.empty()) context_.Fail(Pointer(), fault);
    std::shared_ptr<T> loaded;
    // Path and kind errors are reported as faults of this field, with its own file and JSON path.
    // Other exceptions pass through, so an asset that is itself broken can still name its own
    // file.
    try {
      loaded = load(path);
    } catch (const ResourcePathError& e) {
      context_.Fail(Pointer(), e.fault());
    } catch (const AssetKindError& e) {
      context_.Fail(Pointer(), "'" + path + "' is not a " + kind + " (" + e.what() + ")");
    }
    if (!loaded) context_.Fail(Pointer(), std::string("no ") + kind + " '" + path + "'");
    value = std::move(loaded);
    return true;
  }

  FieldReadContext& context_;
  std::vector<Frame> frames_;
  Place place_;
};

}  // namespace

void ReadFields(FieldReadContext& context, const json& fields, const std::string& pointer,
                const std::function<void(FieldVisitor&)>& visit) {
  JsonFieldReader reader(context, fields, pointer);
  visit(reader);
  // Reached only if visit returns normally. References stay queued in the context, so several
  // calls can share one ResolveReferences.
  reader.Finish();
}

void ResolveReferences(FieldReadContext& context, const std::function<GameObject*(const std::string&)>& findByPath) {
  // Targets are assigned one by one. A failure throws midway, leaving earlier members already
  // pointed and the queue not cleared.
  for (PendingReference& pending : context.references) {
    Object* target = nullptr;
    std::string described;
    if (pending.value.is_string()) {
      const std::string path = pending.value.get<std::string>();
      described = "'" + path + "'";
      target = findByPath(path);
      if (!target) context.Fail(pending.pointer, "no object at path '" + path + "'");
    } else {
      const auto index = pending.value.get<std::size_t>();
      if (!context.copies || index >= context.copies->objects.size()) context.Fail(pending.pointer, "reference index out of range");
      target = context.copies->objects[index];
      described = std::to_string(index).insert(0, 1, '#');
    }
    // Only ObjectField sets assignObject, so its presence tells an object field from a component
    // field.
    if (pending.assignObject) {
      auto* object = dynamic_cast<GameObject*>(target);
      if (!object) context.Fail(pending.pointer, "reference " + described + " is not an object");
      pending.assignObject(object);
      continue;
    }
    // A copy's component targets are the original's (or their copies): of the field's type already.
    Component* component = dynamic_cast<Component*>(target);
    // A path leads to a game object, from which pick takes the component. An index may lead
    // straight to a component, which is then used as it is.
    if (auto* object = dynamic_cast<GameObject*>(target)) component = pending.slot.pick(*object);
    if (!component) context.Fail(pending.pointer, "object " + described + " has no " + Demangle(pending.slot.typeName));
    pending.slot.assign(component);
  }
  context.references.clear();
}

}  // namespace engine
