/*
 * Loads assets by resource path from files under one content root and shares them through a cache
 * for each kind, so loading a path again gives the same object while it stays cached. The load
 * methods look in the cache, resolve and check the file, and then fill a new asset through
 * CachedLoad. Scenes are not cached: they are read into new object trees, which BuildScene
 * attaches to a scene and wakes. SetRoot must succeed before anything can be loaded, and it
 * empties the caches. Faults in a file are reported as ContentError with the file's name and, for
 * JSON, a pointer to the place.
 */
#include "platform/content/ResourceStore.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/internal/JsonFieldReader.h"
#include "platform/content/internal/LayerSettings.h"
#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/PngDecoder.h"
#include "platform/content/ResourcePath.h"
#include "platform/content/WavDecoder.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildList = "Scenes/BuildList";

std::vector<std::uint8_t> ReadBytes(const fs::path& file, const std::string& name) {
  // Plain C streams: a start-up reads a few hundred files, and a file stream's
  // set-up costs more than reading a small file.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) throw ContentError(name, "", "cannot open the file");
  long size = -1;
  // The size comes from seeking to the end. It stays -1 if either call fails, which the next line
  // turns into an error before the value is cast to an unsigned size.
  if (std::fseek(in.get(), 0, SEEK_END) == 0) size = std::ftell(in.get());
  if (size < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) throw ContentError(name, "", "cannot read the file");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that shrank since it was measured counts as a failure. An empty file passes, since 0
  // bytes were asked for and 0 came back.
  if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
    throw ContentError(name, "", "cannot read the file");
  }
  return bytes;
}

std::string FileName(const std::string& path, const char* extension) { return path + extension; }

// Loads through a cache; the entry goes in before loading so that assets that refer
// to themselves (directly or round a loop) get the one being loaded.
template <typename T, typename Make, typename Fill>
std::shared_ptr<T> CachedLoad(std::map<std::string, std::shared_ptr<T>>& cache, const std::string& path, Make make,
                              Fill fill) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<T> asset = make();
  // A maker that yields nothing leaves the cache untouched, and the caller gets null.
  if (!asset) return nullptr;
  asset->SetPath(path);
  cache[path] = asset;
  try {
    fill(*asset);
  } catch (...) {
    // A half-filled asset must not be found by the next load, which starts afresh from the file
    // instead.
    cache.erase(path);
    throw;
  }
  return asset;
}

// Runs a decoder, turning its plain runtime errors into content errors against the file.
template <typename Decode>
auto RethrowingAsContentError(const std::string& name, Decode decode) {
  try {
    return decode();
  } catch (const std::runtime_error& e) {
    // An error that already names its file and place goes on unchanged. Wrapping it would lose its
    // pointer and its exact type.
    if (dynamic_cast<const ContentError*>(&e)) throw;
    throw ContentError(name, "", e.what());
  }
}

}  // namespace

ResourceStore::~ResourceStore() {
  // Template trees may hold their own templates: drop the trees to break such loops.
  for (auto& entry : templates_) entry.second->ReleaseRoot();
}

ResourceStore& ResourceStore::Current() { return Engine::Current().Module<ResourceStore>(); }

void ResourceStore::SetRoot(const fs::path& root) {
  std::error_code error;
  // The root is resolved and checked before any member changes, so a bad folder leaves the store
  // on its old root with its caches intact. The canonical form is also what RequireInsideRoot
  // compares against.
  fs::path canonical = fs::canonical(root, error);
  if (error || !fs::is_directory(canonical)) throw ContentError(root.string(), "", "content root not found");
  root_ = std::move(canonical);
  // Assets already handed out stay valid for their holders.
  templates_.clear();
  sprites_.clear();
  clips_.clear();
  texts_.clear();
  dataAssets_.clear();
  // Comes after root_ is set, because the layer settings are read from the new root.
  ApplyLayerNames();
}

// A logic_error, since calling before SetRoot is a mistake in the program and not in the content.
void ResourceStore::RequireRoot() const {
  if (root_.empty()) throw std::logic_error("the resource store has no content root");
}

// The file's JSON; a file that is not JSON throws ContentError naming it.
// Follows the parser through the document as a JSON pointer, so that a fault it
// raises past the syntax (a number too large for a double) names its place.
class JsonPathTracker {
 public:
  // For {"a":[1,1e999]} the object and the array each push a frame, and the value 1 moves the
  // array's index to 1. The parser raises its error for 1e999 before reporting it as a value, so
  // Pointer gives /a/1. Returning true keeps each value in the result.
  bool operator()(int, json::parse_event_t event, json& parsed) {
    using Event = json::parse_event_t;
    switch (event) {
      case Event::object_start: frames_.push_back({false, 0, {}}); break;
      case Event::array_start: frames_.push_back({true, 0, {}}); break;
      case Event::key: frames_.back().key = parsed.get<std::string>(); break;
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        // The container that just closed was itself an element if its parent is an array, so the
        // parent's index moves on after the pop.
        NextElement();
        break;
      case Event::value: NextElement(); break;
    }
    return true;
  }
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& frame : frames_) pointer += "/" + (frame.isArray ? std::to_string(frame.index) : frame.key);
    return pointer;
  }

 private:
  // One container still open: index is used for arrays and key for objects.
  struct Frame {
    bool isArray;
    long index;
    std::string key;
  };
  // Object members need no counting, as the next key event replaces the name.
  void NextElement() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

// A syntax error is reported at once, with the parser's message giving the position. Other parser
// errors lead to a second reading that finds the pointer. Each way out either returns the document
// or throws ContentError.
static json ReadJsonFile(const fs::path& file, const std::string& name) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file, name);
  try {
    return json::parse(bytes.begin(), bytes.end());
  } catch (const json::parse_error& e) {
    throw ContentError(name, "", std::string("invalid JSON: ") + e.what());
  } catch (const json::exception&) {
    // Rare, so the place is found by reading again with the tracker, which costs.
  }
  JsonPathTracker tracker;
  try {
    [[maybe_unused]] const json again = json::parse(bytes.begin(), bytes.end(), std::ref(tracker));
  } catch (const json::exception& e) {
    throw ContentError(name, tracker.Pointer(), std::string("invalid JSON: ") + e.what());
  }
  // Reached only if the second reading succeeds where the first failed, so that the function still
  // ends in an error.
  throw ContentError(name, "", "invalid JSON");
}

void ResourceStore::ApplyLayerNames() {
  // Reset first, so that names from an earlier root do not linger when the new one has no settings
  // file or sets fewer names.
  Layers::ResetToDefaults();
  const fs::path file = ResolveResourceFile(root_, kLayerSettingsPath, ".json");
  const std::string name = FileName(kLayerSettingsPath, ".json");
  if (!file.empty()) ApplyLayerSettings(ReadJsonFile(file, name), name);
}

// A missing file gives null, while JSON that is no template throws AssetKindError. Callers can
// thus tell "not there" from "there, but another kind of asset". The cache is searched before the
// path is checked, so a repeated load does not touch the disk.
std::shared_ptr<TemplateAsset> ResourceStore::LoadTemplate(const std::string& path) {
  RequireRoot();
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  const fs::path file = ResolveResourceFile(root_, path, ".json");
  if (file.empty()) return nullptr;
  const std::string name = FileName(path, ".json");
  const json document = ReadJsonFile(file, name);
  if (!document.is_object()) throw AssetKindError(name, "", "expected a template object, got " + DescribeJson(document));
  if (!document.contains("name")) throw AssetKindError(name, "", "missing \"name\"");
  return CachedLoad(templates_, path, [] { return std::make_shared<TemplateAsset>(); }, [&](TemplateAsset& asset) {
    // The reader gets this store along with the document. The new template is already in the cache
    // by now, so loading the same path from within returns it instead of starting over.
    asset.SetRoot(ObjectTreeReader(*this, name).ReadTemplate(document));
  });
}

std::shared_ptr<Sprite> ResourceStore::LoadSprite(const std::string& path) {
  RequireRoot();
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  const fs::path file = ResolveResourceFile(root_, path, ".png");
  if (file.empty()) return nullptr;
  const std::string name = FileName(path, ".png");
  // The file is checked whole now; its pixels are decoded when something first draws it.
  return CachedLoad(sprites_, path, [] { return std::make_shared<Sprite>(); }, [&](Sprite& sprite) {
    // The size is filled in now, so it can be used before any pixels exist. A damaged file fails
    // at this point and CachedLoad drops the entry.
    const PngSize size = RethrowingAsContentError(name, [&] { return InspectPng(ReadBytes(file, name)); });
    sprite.width = size.width;
    sprite.height = size.height;
    // Captures copies of the file, name and size, because it runs after this call has returned and
    // its locals are gone. It does not capture the store, so it can outlive it.
    sprite.SetPixelSource([file, name, size] {
      return RethrowingAsContentError(name, [&] {
        PngSize decoded;
        std::vector<std::uint8_t> pixels = DecodePngPixels(ReadBytes(file, name), decoded);
        // The sprite has already given out its size, and pixels of another size would not match
        // it.
        if (decoded.width != size.width || decoded.height != size.height) {
          throw ContentError(name, "", "the file changed from " + std::to_string(size.width) + "x" +
                                           std::to_string(size.height) + " to " + std::to_string(decoded.width) + "x" +
                                           std::to_string(decoded.height) + " pixels since the game started");
        }
        return pixels;
      });
    });
  });
}

std::shared_ptr<AudioClip> ResourceStore::LoadAudioClip(const std::string& path) {
  RequireRoot();
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  const fs::path file = ResolveResourceFile(root_, path, ".wav");
  if (file.empty()) return nullptr;
  const std::string name = FileName(path, ".wav");
  return CachedLoad(clips_, path, [] { return std::make_shared<AudioClip>(); }, [&](AudioClip& clip) {
    // Unlike a sprite's pixels, the sound is decoded in full during the load, so faults in it
    // appear here.
    RethrowingAsContentError(name, [&] { DecodeWav(ReadBytes(file, name), clip); });
  });
}

std::shared_ptr<TextAsset> ResourceStore::LoadText(const std::string& path) {
  RequireRoot();
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  // The other loaders get this check from ResolveResourceFile. This one searches the folder itself
  // and must do it before joining the path to the root.
  if (const std::string fault = ResourcePathFault(path); !fault.empty()) throw ResourcePathError(path, "", fault);
  // Any extension: the one file in the folder whose name without extension matches.
  const fs::path wanted = root_ / path;
  std::error_code error;
  fs::path found;
  // A folder that does not exist sets error and leaves nothing to loop over, so the result is null
  // as for a missing file.
  for (const fs::directory_entry& entry : fs::directory_iterator(wanted.parent_path(), error)) {
    // Only the last extension is cut off: "Texts/Intro" matches Intro.txt but not Intro.en.txt,
    // whose stem is Intro.en. Going on after a match is what reveals a second file of the same
    // name.
    if (entry.path().stem() != wanted.filename() || !entry.path().has_extension() || !entry.is_regular_file()) continue;
    if (!found.empty()) {
      throw ContentError(path, "", "more than one file is named '" + path + "': '" + found.filename().string() +
                                       "' and '" + entry.path().filename().string() + "'");
    }
    found = entry.path();
  }
  if (found.empty()) return nullptr;
  RequireInsideRoot(root_, found, path);
  const std::vector<std::uint8_t> bytes = ReadBytes(found, path + found.extension().string());
  // The text is complete when the asset is made, so there is nothing left to fill in.
  return CachedLoad(texts_, path, [&] { return std::make_shared<TextAsset>(std::string(bytes.begin(), bytes.end())); },
                    [](TextAsset&) {});
}

// A file without "type" is taken to be another kind of asset and throws AssetKindError. Once
// "type" is there, further faults are ContentErrors pointing at the key, so the order of these
// checks decides what a caller sees.
std::shared_ptr<DataAsset> ResourceStore::LoadDataAsset(const std::string& path) {
  RequireRoot();
  if (auto it = dataAssets_.find(path); it != dataAssets_.end()) return it->second;
  const fs::path file = ResolveResourceFile(root_, path, ".json");
  if (file.empty()) return nullptr;
  const std::string name = FileName(path, ".json");
  const json document = ReadJsonFile(file, name);
  if (!document.is_object()) throw AssetKindError(name, "", "expected a data asset object, got " + DescribeJson(document));
  auto type = document.find("type");
  if (type == document.end()) throw AssetKindError(name, "", "missing \"type\"");
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != "type" && it.key() != "fields") throw ContentError(name, "/" + it.key(), "unknown key '" + it.key() + "'");
  }
  if (!type->is_string()) throw ContentError(name, "/type", "expected a type name, got " + DescribeJson(*type));
  const std::string typeName = type->get<std::string>();
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  if (!registry.HasDataAsset(typeName)) throw ContentError(name, "/type", "unknown data asset type '" + typeName + "'");
  // The return type is spelt out so that CachedLoad receives a shared_ptr to the base class
  // whatever pointer the registry hands back.
  auto make = [&]() -> std::shared_ptr<DataAsset> { return registry.CreateDataAsset(typeName); };
  return CachedLoad(dataAssets_, path, make, [&](DataAsset& asset) {
    auto fields = document.find("fields");
    // "fields" is optional, and without it the asset keeps the values it was created with.
    if (fields == document.end()) return;
    FieldReadContext context;
    context.file = name;
    context.store = this;
    context.referencesAllowed = false;
    ReadFields(context, *fields, "/fields", [&](FieldVisitor& v) { asset.Visit(v); });
  });
}

// The extension is compared with its dot, as in ".json". A folder that does not exist gives an
// empty list and no error.
std::vector<std::string> ResourceStore::ListResources(const std::string& folder, const std::string& extension) const {
  RequireRoot();
  if (const std::string fault = ResourcePathFault(folder); !fault.empty()) throw ResourcePathError(folder, "", fault);
  std::vector<std::string> out;
  const fs::path base = root_ / folder;
  std::error_code error;
  if (!fs::is_directory(base, error)) return out;
  for (auto it = fs::recursive_directory_iterator(base, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != extension) continue;
    // Taken relative to the root and not to the folder, so the results can go straight to the load
    // methods: Prefabs/UI/Button.json is listed as Prefabs/UI/Button.
    fs::path relative = it->path().lexically_relative(root_);
    relative.replace_extension();
    out.push_back(relative.generic_string());
  }
  // Directory order is unspecified, so sorting makes the result the same on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

void ResourceStore::UnloadUnusedAssets() {
  // Dropping a template can free the assets its fields held: repeat until nothing goes.
  bool dropped = true;
  auto sweep = [&dropped](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      // A count of 1 means that the cache is the last holder.
      if (it->second.use_count() == 1) {
        it = cache.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  };
  // Suppose template Z holds template A and nobody else holds either. A is met first with a count
  // of 2 and stays, then Z goes, which leaves A at 1 for the second pass. A third pass drops
  // nothing and ends the loop.
  while (dropped) {
    dropped = false;
    sweep(templates_);
    sweep(dataAssets_);
    sweep(sprites_);
    sweep(clips_);
    sweep(texts_);
  }
}

std::size_t ResourceStore::loadedCount() const {
  return templates_.size() + sprites_.size() + clips_.size() + texts_.size() + dataAssets_.size();
}

// Returns the scene names in file order, or an empty list when there is no build list. Each entry
// is checked here for spelling, duplicates and an existing file, so a bad one is reported against
// its place in the list and not when the scene is first opened.
std::vector<std::string> ResourceStore::LoadBuildList() {
  RequireRoot();
  const fs::path file = ResolveResourceFile(root_, kBuildList, ".json");
  if (file.empty()) return {};
  const std::string name = FileName(kBuildList, ".json");
  const json document = ReadJsonFile(file, name);
  if (!document.is_object()) throw ContentError(name, "", "expected an object, got " + DescribeJson(document));
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != "scenes") throw ContentError(name, "/" + it.key(), "unknown key '" + it.key() + "'");
  }
  auto scenes = document.find("scenes");
  if (scenes == document.end() || !scenes->is_array()) throw ContentError(name, "/scenes", "expected an array of scene names");
  std::vector<std::string> out;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const json& entry = (*scenes)[i];
    const std::string pointer = "/scenes/" + std::to_string(i);
    if (!entry.is_string()) throw ContentError(name, pointer, "expected a scene name, got " + DescribeJson(entry));
    const std::string scene = entry.get<std::string>();
    if (std::find(out.begin(), out.end(), scene) != out.end()) throw ContentError(name, pointer, "scene '" + scene + "' listed twice");
    const std::string scenePath = "Scenes/" + scene;
    if (const std::string fault = ResourcePathFault(scenePath); !fault.empty()) throw ContentError(name, pointer, fault);
    try {
      if (ResolveResourceFile(root_, scenePath, ".json").empty()) {
        throw ContentError(name, pointer, "no scene file '" + scenePath + ".json'");
      }
    } catch (const ResourcePathError& e) {
      throw ContentError(name, pointer, e.fault());
    }
    out.push_back(scene);
  }
  return out;
}

namespace {

// A scene's file name ("Scenes/Level 1.json") and its JSON.
std::pair<std::string, json> ReadSceneFile(const fs::path& root, const std::string& sceneName) {
  const std::string path = "Scenes/" + sceneName;
  std::string name = FileName(path, ".json");
  const fs::path file = ResolveResourceFile(root, path, ".json");
  // A scene asked for by name has to exist, so this throws where the asset loaders return null.
  if (file.empty()) throw ContentError(name, "", "no such scene file");
  json document = ReadJsonFile(file, name);
  return {std::move(name), std::move(document)};
}

}  // namespace

// Each call builds new objects, which belong to the caller and are not yet part of a scene.
std::vector<std::unique_ptr<GameObject>> ResourceStore::ReadScene(const std::string& sceneName) {
  RequireRoot();
  const auto [name, document] = ReadSceneFile(root_, sceneName);
  return ObjectTreeReader(*this, name).ReadScene(document);
}

void ResourceStore::CheckScene(const std::string& sceneName) {
  RequireRoot();
  const auto [name, document] = ReadSceneFile(root_, sceneName);
  ObjectTreeReader(*this, name).CheckScene(document);
}

void ResourceStore::BuildScene(Scene& scene) {
  // The whole file is read before anything is attached, so a faulty scene file throws while the
  // scene is still unchanged.
  std::vector<std::unique_ptr<GameObject>> roots = ReadScene(scene.name());
  // Every object is in the scene before the first Awake, so that Awake finds its neighbours.
  std::vector<Ref<GameObject>> attached;
  for (auto& root : roots) attached.emplace_back(&GameObject::Attach(std::move(root), scene));
  for (const Ref<GameObject>& root : attached) {
    // Waking one root may destroy another that is still waiting. The references are therefore
    // looked up again at each turn, and those that are gone are skipped.
    if (GameObject* object = root.Get()) object->Wake();
  }
}

void ResourceStore::InstallScenes(SceneManager& scenes) {
  scenes.SetBuildScenes(LoadBuildList());
  // The builder keeps a pointer to this store, so the store must be alive whenever the manager
  // builds a scene.
  scenes.SetSceneBuilder([this](Scene& scene) { BuildScene(scene); });
}

// Stops at the first fault, which it throws. Templates and data assets that load stay in the
// caches, while scenes are only checked.
void ResourceStore::ValidateAll() {
  RequireRoot();
  for (const std::string& path : ListResources("Prefabs", ".json")) LoadTemplate(path);
  for (const std::string& path : ListResources("ScriptableObjects", ".json")) LoadDataAsset(path);
  LoadBuildList();
  for (const std::string& path : ListResources("Scenes", ".json")) {
    // The build list lies in the same folder but is not a scene. CheckScene puts "Scenes/" in
    // front itself, so the prefix is cut here: "Scenes/Level 1" is passed as "Level 1".
    if (path != kBuildList) CheckScene(path.substr(std::string("Scenes/").size()));
  }
}

}  // namespace engine
