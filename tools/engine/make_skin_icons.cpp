#include "BuildPaths.h"

// Shop icons of the skins, drawn by the game's own renderer: every skin of the
// catalogue (ScriptableObjects/SkinData) is put in a plain lit scene in its idle
// pose, framed from the hips up at three-quarter view and written as a 256x256 PNG
// named after its catalogue entry.
//
//   make_skin_icons [--content DIR] OUTDIR            OUTDIR/<Key>.png
//   make_skin_icons [--content DIR] --sheets OUTDIR   OUTDIR/<Key>_sheet.png: idle, run,
//       attack and win, six moments of each, full body on a ground (for checking the clips)
//   make_skin_icons [--content DIR] --lineup OUTDIR   OUTDIR/Lineup.png: every skin running,
//       seen through the match's follow camera on a portrait screen (for telling them apart)
//
// Needs a GL context; with no display it renders through SDL's offscreen driver.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/characters/Skin.h"
#include "game/characters/Weapon.h"
#include "game/data/CharacterType.h"
#include "game/data/SkinData.h"
#include "platform/anim/Animator.h"
#include "platform/app/WindowSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FramePixels.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

using namespace engine;
using stonewall::SkinData;

namespace {

constexpr int kCell = 256;
// Seen from the front, a little to the skin's right (its weapon hand) and above.
const glm::vec3 kViewDirection = glm::normalize(glm::vec3(0.45f, 0.25f, 1.0f));
constexpr float kFieldOfView = 30.0f;
constexpr float kIconMargin = 1.08f;
constexpr float kPortraitHeight = 1.25f;
constexpr float kSheetMargin = 1.05f;
// The icon's pose: standing, at the start of the idle.
constexpr const char* kIconState = "Locomotion";
constexpr float kIconTime = 0.0f;

// The match's follow camera: looking down at this pitch from this far, on a portrait phone.
constexpr float kMatchPitch = 58.0f;
constexpr float kMatchDistance = 17.0f;
constexpr float kMatchFieldOfView = 42.0f;
constexpr int kPhoneWidth = 540;
constexpr int kPhoneHeight = 960;

const glm::vec4 kSurvivorBackground{0.80f, 0.91f, 0.97f, 1.0f};
const glm::vec4 kKillerBackground{0.98f, 0.87f, 0.80f, 1.0f};
const glm::vec4 kSheetBackground{0.86f, 0.88f, 0.90f, 1.0f};

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
  void Add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Bounds& b) {
    if (!b.empty()) {
      Add(b.min);
      Add(b.max);
    }
  }
};

bool IsBelow(const Transform& t, const Transform* ancestor) {
  for (const Transform* p = &t; p; p = p->parent()) {
    if (p == ancestor) return true;
  }
  return false;
}

// The world box of every shape drawn below `root` but not below `leaveOut`,
// leaving out what lies wholly below `cutHeight` and clipping the rest there.
Bounds ShapeBounds(const GameObject& root, float cutHeight, const Transform* leaveOut = nullptr) {
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  Bounds out;
  for (const MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled() || !r->hasValidMesh() || r->mesh == MeshKind::Plane) continue;
    if (leaveOut && IsBelow(r->transform(), leaveOut)) continue;
    const glm::mat4 model = r->localToWorldMatrix();
    const float halfY = r->mesh == MeshKind::Capsule ? 0.5f * r->capsuleAspect() : 0.5f;
    Bounds shape;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? halfY : -halfY, (corner & 4) ? 0.5f : -0.5f);
      shape.Add(glm::vec3(model * glm::vec4(local, 1.0f)));
    }
    if (shape.max.y < cutHeight) continue;
    shape.min.y = std::max(shape.min.y, cutHeight);
    out.Add(shape);
  }
  return out;
}

// A portrait: the body from the hips ("Body", the pivot the clips move) up, at most
// kPortraitHeight of it below the top of the head, so that a tall killer's face stays
// as large as a little survivor's. The weapon is left out of the framing (it would
// leave the face small) and may run off the picture.
Bounds PortraitBounds(const GameObject& skin) {
  const stonewall::Weapon* weapon = skin.GetComponent<stonewall::Skin>()->Weapon.Get();
  const Transform* leaveOut = weapon ? &weapon->transform() : nullptr;
  const Transform* hips = skin.transform().Find("Body");
  const float hipHeight = hips ? hips->position().y : std::numeric_limits<float>::lowest();
  const Bounds whole = ShapeBounds(skin, hipHeight, leaveOut);
  if (whole.empty()) return whole;
  return ShapeBounds(skin, std::max(hipHeight, whole.max.y - kPortraitHeight), leaveOut);
}

// Puts the camera on kViewDirection from the box's centre, just far enough for
// every corner to fit the square picture.
void Frame(Camera& camera, const Bounds& box, float margin) {
  const glm::vec3 centre = 0.5f * (box.min + box.max);
  const glm::vec3 back = kViewDirection;
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), back));
  const glm::vec3 up = glm::cross(back, right);
  const float halfTan = std::tan(glm::radians(kFieldOfView) * 0.5f) / margin;
  float distance = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z);
    const glm::vec3 d = p - centre;
    const float towards = glm::dot(d, back);
    distance = std::max({distance, std::abs(glm::dot(d, right)) / halfTan + towards,
                         std::abs(glm::dot(d, up)) / halfTan + towards});
  }
  camera.transform().SetPosition(centre + back * distance);
  camera.transform().LookAt(centre);
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.05f;
}

// One moment of one state, held still: the animator plays it, then stops.
struct Moment {
  const char* state;
  float speed;  // the "Speed" parameter
  float normalizedTime;
};

void Pose(Engine& engine, Animator& animator, const Moment& moment) {
  animator.speed = 1.0f;
  animator.SetFloat("Speed", moment.speed);
  animator.Play(moment.state, moment.normalizedTime);
  engine.Tick(1e-4f);
  animator.speed = 0.0f;
}

class Studio {
 public:
  explicit Studio(Engine& engine) : engine_(engine), scene_(engine.scenes().CreateScene("Studio")) {
    GameObject& cameraObject = GameObject::Create("Camera", &scene_);
    cameraObject.SetTag("MainCamera");
    camera_ = &cameraObject.AddComponent<Camera>();
    GameObject& sun = GameObject::Create("Sun", &scene_);
    sun.transform().SetLocalEulerAngles({48.0f, 205.0f, 0.0f});
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.intensity = 1.0f;
    light.ambientColor = {0.5f, 0.52f, 0.58f, 1.0f};
    ground_ = &GameObject::Create("Ground", &scene_);
    MeshRenderer& plane = ground_->AddComponent<MeshRenderer>();
    plane.mesh = MeshKind::Plane;
    plane.size = {60.0f, 1.0f, 60.0f};
    plane.material.color = {0.62f, 0.72f, 0.55f, 1.0f};
    stage_ = &GameObject::Create("Stage", &scene_);
  }

  bool Icon(const SkinData& data, const std::string& path) {
    GameObject* skin = Put(data);
    if (!skin) return false;
    ground_->SetActive(false);
    Animator& animator = *skin->GetComponent<Animator>();
    Pose(engine_, animator, {kIconState, 0.01f, kIconTime});
    Frame(*camera_, PortraitBounds(*skin), kIconMargin);
    camera_->backgroundColor = data.CharacterType == stonewall::CharacterType::Killer ? kKillerBackground
                                                                                       : kSurvivorBackground;
    engine_.Tick(1e-4f);
    const bool ok = engine_.Module<Renderer>().SaveScreenshot(path);
    Remove(*skin);
    return ok;
  }

  // The skins in rows on the ground, turned every way, as the match camera sees them.
  bool Lineup(const std::vector<std::shared_ptr<SkinData>>& skins, const std::string& path) {
    ground_->SetActive(true);
    camera_->backgroundColor = kSheetBackground;
    camera_->fieldOfView = kMatchFieldOfView;
    camera_->transform().SetLocalEulerAngles({kMatchPitch, 0.0f, 0.0f});
    camera_->transform().SetPosition(-camera_->transform().forward() * kMatchDistance);
    std::vector<GameObject*> placed;
    const float headings[] = {180.0f, 0.0f, 90.0f, 270.0f, 135.0f, 45.0f};
    for (std::size_t i = 0; i < skins.size(); ++i) {
      GameObject* skin = Put(*skins[i]);
      if (!skin) return false;
      const int column = static_cast<int>(i % 3);
      const int row = static_cast<int>(i / 3);
      skin->transform().SetLocalPosition({2.3f * (column - 1), 0.0f, 3.0f * (0.5f - row)});
      skin->transform().SetLocalEulerAngles({0.0f, headings[i % 6], 0.0f});
      Pose(engine_, *skin->GetComponent<Animator>(), {"Locomotion", 1.0f, 0.1f * static_cast<float>(i)});
      placed.push_back(skin);
    }
    engine_.Tick(1e-4f);
    const bool ok = engine_.Module<Renderer>().SaveScreenshot(path);
    for (GameObject* skin : placed) engine::Destroy(skin);
    engine_.Tick(1e-4f);
    return ok;
  }

  bool Sheet(const SkinData& data, const std::string& path) {
    GameObject* skin = Put(data);
    if (!skin) return false;
    ground_->SetActive(true);
    camera_->backgroundColor = kSheetBackground;
    Animator& animator = *skin->GetComponent<Animator>();
    const Moment rows[] = {{"Locomotion", 0.01f, 0.0f}, {"Locomotion", 1.0f, 0.0f}, {"Attack", 0.01f, 0.0f},
                           {"Win", 0.01f, 0.0f}};
    constexpr int kColumns = 6;
    constexpr int kRows = 4;
    auto moment = [&](int row, int column) {
      Moment m = rows[row];
      // Attack plays once: its six moments run from start to end; the loops go round once.
      m.normalizedTime = static_cast<float>(column) / (row == 2 ? kColumns - 1 : kColumns);
      return m;
    };
    Bounds all;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        Pose(engine_, animator, moment(row, column));
        all.Add(ShapeBounds(*skin, 0.0f));
      }
    }
    Frame(*camera_, all, kSheetMargin);
    FramePixels sheet;
    sheet.width = kColumns * kCell;
    sheet.height = kRows * kCell;
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 0);
    bool ok = true;
    for (int row = 0; row < kRows && ok; ++row) {
      for (int column = 0; column < kColumns && ok; ++column) {
        Pose(engine_, animator, moment(row, column));
        engine_.Tick(1e-4f);
        FramePixels cell;
        ok = engine_.Module<Renderer>().ReadFrame(cell) && cell.width == kCell && cell.height == kCell;
        for (int y = 0; ok && y < kCell; ++y) {
          std::copy_n(&cell.rgb[static_cast<std::size_t>(y) * kCell * 3], kCell * 3,
                      &sheet.rgb[(static_cast<std::size_t>(row * kCell + y) * sheet.width + column * kCell) * 3]);
        }
      }
    }
    Remove(*skin);
    return ok && WritePng(path, sheet);
  }

 private:
  GameObject* Put(const SkinData& data) {
    stonewall::Skin* skin = Instantiate(data.Prefab, &stage_->transform());
    if (!skin || !skin->gameObject().GetComponent<Animator>()) {
      std::fprintf(stderr, "make_skin_icons: %s has no skin with an animator\n",
                   data.Prefab.asset() ? data.Prefab.asset()->path().c_str() : "an entry");
      return nullptr;
    }
    return &skin->gameObject();
  }

  void Remove(GameObject& skin) {
    engine::Destroy(&skin);
    engine_.Tick(1e-4f);
  }

  Engine& engine_;
  Scene& scene_;
  Camera* camera_ = nullptr;
  GameObject* ground_ = nullptr;
  GameObject* stage_ = nullptr;
};

int Usage() {
  std::fprintf(stderr, "usage: make_skin_icons [--content DIR] [--sheets | --lineup] OUTDIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = STONEWALL_SOURCE_CONTENT_DIR;
  std::string outDir;
  bool sheets = false;
  bool lineup = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (arg == "--sheets") {
      sheets = true;
    } else if (arg == "--lineup") {
      lineup = true;
    } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
      outDir = arg;
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::SetQuiet(true);
  Engine engine;
  ResourceStore& store = engine.Module<ResourceStore>();
  Renderer& renderer = engine.Module<Renderer>();
  WindowSettings window;
  window.title = "make_skin_icons";
  window.width = lineup ? kPhoneWidth : kCell;
  window.height = lineup ? kPhoneHeight : kCell;
  window.resizable = false;
  window.highDpi = false;
  window.vsync = false;
  if (!renderer.CreateWindow(window)) {
    std::fprintf(stderr, "make_skin_icons: no GL window can be made here\n");
    return 1;
  }
  try {
    store.SetRoot(content);
    std::filesystem::create_directories(outDir);
    Studio studio(engine);
    std::vector<std::shared_ptr<SkinData>> skins;
    std::vector<std::string> keys;
    for (const std::string& path : store.ListResources("ScriptableObjects/SkinData", ".json")) {
      if (auto data = store.LoadDataAsset<SkinData>(path)) {
        skins.push_back(std::move(data));
        keys.push_back(std::filesystem::path(path).filename().string());
      }
    }
    if (skins.empty()) {
      std::fprintf(stderr, "make_skin_icons: no skins under %s/ScriptableObjects/SkinData\n", content.c_str());
      return 1;
    }
    if (lineup) {
      const std::string file = (std::filesystem::path(outDir) / "Lineup.png").string();
      if (!studio.Lineup(skins, file)) return 1;
      std::printf("%s\n", file.c_str());
      return 0;
    }
    for (std::size_t i = 0; i < skins.size(); ++i) {
      const SkinData* data = skins[i].get();
      const std::string& key = keys[i];
      const std::string file = (std::filesystem::path(outDir) / (key + (sheets ? "_sheet.png" : ".png"))).string();
      if (!(sheets ? studio.Sheet(*data, file) : studio.Icon(*data, file))) {
        std::fprintf(stderr, "make_skin_icons: could not draw %s\n", key.c_str());
        return 1;
      }
      std::printf("%s\n", file.c_str());
    }
  } catch (const ContentError& error) {
    std::fprintf(stderr, "make_skin_icons: %s\n", error.what());
    return 1;
  }
  return 0;
}
