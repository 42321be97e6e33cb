/*
 * Gives the framework tests a ready-made engine, a captured log and a framework object wired in
 * code instead of loaded from content. A test derives from FrameworkTest, builds a FrameworkObject
 * inside it and calls Initialize on its instance when it is ready. Managers are reached through
 * the raw pointers of FrameworkObject, and log lines through LogCount. The registered framework is
 * global state, so the fixture clears it on both sides of each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/access/FrameworkInstance.h"
#include "framework/access/KorvaFW.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioManager.h"
#include "framework/debug/DebugSystem.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "framework/particles/ParticleSystemManager.h"
#include "framework/scenes/SceneController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AudioClip.h"
#include "platform/content/Prefab.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace korva::fwtest {

// A template made in code, as the resource store would have loaded it: a tree of
// template objects that nothing wakes.
inline std::shared_ptr<engine::TemplateAsset> MakeTemplate(const std::string& name,
                                                           const std::function<void(engine::GameObject&)>& fill) {
  // The root is filled while this function still owns it alone, and is then moved into the asset,
  // which owns it from there on.
  auto root = std::make_unique<engine::GameObject>(name, nullptr);
  fill(*root);
  auto asset = std::make_shared<engine::TemplateAsset>();
  asset->SetPath("Prefabs/Test/" + name);
  asset->SetRoot(std::move(root));
  return asset;
}

// The controller's source field must point at the AudioSource in the same template, so the source
// is added first.
inline engine::Prefab<AudioController> AudioControllerPrefab() {
  return engine::Prefab<AudioController>(MakeTemplate("AudioController", [](engine::GameObject& root) {
    auto& source = root.AddComponent<engine::AudioSource>();
    root.AddComponent<AudioController>().source.Reset(&source);
  }));
}

// Only the length is set. The clip carries no samples, which is enough for tests that depend on
// how long a sound lasts.
inline std::shared_ptr<engine::AudioClip> ClipOf(float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->length = seconds;
  return clip;
}

// The framework object as the boot scene wires it: every manager on one object,
// the sound controllers under "Sounds", the debug panel "DebugPanel" inactive.
struct FrameworkObject {
  // These pointers own nothing. The objects are made through GameObject::Create and must not be
  // used after the engine of the fixture is gone.
  engine::GameObject* object = nullptr;
  FrameworkInstance* instance = nullptr;
  CallbackSystem* bus = nullptr;
  AudioManager* audio = nullptr;
  SceneController* scenes = nullptr;
  AnalyticsManager* analytics = nullptr;
  DebugSystem* debug = nullptr;
  ParticleSystemManager* particles = nullptr;
  engine::GameObject* sounds = nullptr;
  engine::GameObject* panel = nullptr;

  explicit FrameworkObject(const std::string& name = "Framework") {
    object = &engine::GameObject::Create(name);
    instance = &object->AddComponent<FrameworkInstance>();
    bus = &object->AddComponent<CallbackSystem>();
    // The bus gets its event names here, before Initialize, as it would from content. They are not
    // registered until the instance prepares the bus.
    for (const char* key : CallbackKeys::All) bus->events.emplace_back(key);
    audio = &object->AddComponent<AudioManager>();
    sounds = &engine::GameObject::Create("Sounds", object->transform());
    audio->audioControllerPrefab = AudioControllerPrefab();
    audio->sourceParent.Reset(sounds);
    scenes = &object->AddComponent<SceneController>();
    analytics = &object->AddComponent<AnalyticsManager>();
    debug = &object->AddComponent<DebugSystem>();
    panel = &engine::GameObject::Create("DebugPanel", object->transform());
    // The panel starts hidden so that a test can tell whether the debug step of the start-up has
    // shown it.
    panel->SetActive(false);
    debug->contentParent.Reset(panel);
    particles = &object->AddComponent<ParticleSystemManager>();
    // The instance finds its managers through these references and not by searching the object. A
    // test can therefore clear one of them to act out a missing manager, while the component
    // itself stays in place.
    instance->callbackSystem.Reset(bus);
    instance->audioManager.Reset(audio);
    instance->sceneController.Reset(scenes);
    instance->analyticsManager.Reset(analytics);
    instance->debugSystem.Reset(debug);
    instance->particleSystemManager.Reset(particles);
  }
};

// An engine of its own and no framework registered, before and after each test.
class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() {
    KorvaFW::Reset();
    // The sink holds a pointer to this fixture, so the destructor must put the old one back before
    // logLines is destroyed. Lines logged while the engine member is being built come too early to
    // be caught.
    previousSink = engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
  }
  ~FrameworkTest() override {
    engine::Log::SetSink(previousSink);
    KorvaFW::Reset();
  }

  // A boot scene with a level loaded over it, as the debug commands expect.
  void LoadBootWithLevelOver() {
    // The build indices follow this list: 0 is Boot and 1 is Level 1. The tick after each request
    // lets the load take effect, and the additive mode keeps Boot loaded under the level.
    engine.scenes().SetBuildScenes({"Boot", "Level 1"});
    engine.scenes().LoadSceneAsync(0);
    engine.Tick(0.02f);
    engine.scenes().LoadSceneAsync(1, engine::LoadSceneMode::Additive);
    engine.Tick(0.02f);
  }

  // Counts only lines equal to the text as a whole; a line that merely contains it does not count.
  int LogCount(const std::string& line) const {
    int count = 0;
    for (const auto& l : logLines) count += l == line ? 1 : 0;
    return count;
  }

  std::vector<std::string> logLines;
  engine::Log::Sink previousSink;
  // Declared last, so it is destroyed first, while the other members still exist.
  engine::Engine engine;
};

}  // namespace korva::fwtest
