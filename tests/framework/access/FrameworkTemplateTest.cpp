/*
 * Checks that the framework object defined in the game's content is wired the way the code
 * expects. Create loads the prefab from the source content directory and instantiates it; the test
 * then calls Initialize and compares what KorvaFW hands out with the components on that object.
 * Unlike the tests built on FrameworkObject, these fail when the content file is wrong, even if
 * the code is right.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../FrameworkTestKit.h"
#include "framework/debug/FPSCounter.h"
#include "framework/input/JoystickInputManager.h"
#include "platform/app/BuildInfo.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace korva::fwtest {
namespace {

// The framework object as the game's content defines it.
class FrameworkTemplateTest : public FrameworkTest {
 protected:
  FrameworkTemplateTest() {
    // The root has to be set before Create, which looks the prefab up by a path relative to it.
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    engine.scenes().CreateScene("Boot");
  }
  ~FrameworkTemplateTest() override { engine::BuildInfo::debugBuild = false; }

  FrameworkInstance& Create() {
    auto prefab = engine::ResourceStore::Current().LoadPrefab<FrameworkInstance>("Prefabs/Framework/Framework");
    // An ASSERT cannot be used here, as it returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(prefab);
    return *engine::Instantiate(prefab);
  }
};

TEST_F(FrameworkTemplateTest, WiresEveryManagerOnTheKeptAliveFrameworkObject) {
  FrameworkInstance& instance = Create();
  engine::GameObject& object = instance.gameObject();
  EXPECT_EQ(object.scene(), &engine.scenes().KeptAliveScene());
  instance.Initialize();

  // Comparing with GetComponent shows that each reference in the content points at the component
  // on this very object and not at one somewhere else.
  EXPECT_EQ(KorvaFW::CallbackSystem(), object.GetComponent<CallbackSystem>());
  EXPECT_EQ(KorvaFW::AudioManager(), object.GetComponent<AudioManager>());
  EXPECT_EQ(KorvaFW::SceneController(), object.GetComponent<SceneController>());
  EXPECT_EQ(KorvaFW::AnalyticsManager(), object.GetComponent<AnalyticsManager>());
  EXPECT_EQ(KorvaFW::DebugSystem(), object.GetComponent<DebugSystem>());
  EXPECT_EQ(KorvaFW::ParticleSystemManager(), object.GetComponent<ParticleSystemManager>());
  EXPECT_EQ(KorvaFW::JoystickInputManager(), object.GetComponent<JoystickInputManager>());
  // Only its presence is checked, as this manager is not compared with a component of the
  // framework object.
  EXPECT_NE(KorvaFW::InputManager(), nullptr);

  // The bus knows each of the game's event names once.
  CallbackSystem& bus = *KorvaFW::CallbackSystem();
  std::map<std::string, int> configured;
  for (const EventWithCallback& entry : bus.events) ++configured[entry.EventName()];
  // The size is compared before the loop, because looking up an absent key in the loop adds it to
  // the map. Together the two checks rule out a name that is unknown, missing or entered twice; a
  // missing one would show as 0.
  EXPECT_EQ(configured.size(), CallbackKeys::All.size());
  for (const char* key : CallbackKeys::All) EXPECT_EQ(configured[key], 1) << key;
  EXPECT_TRUE(bus.automaticallyAddEvents);

  AudioManager& audio = *KorvaFW::AudioManager();
  engine::Transform* soundsTransform = object.transform().Find("Sounds");
  // The next line dereferences this pointer, so the test has to stop here if the child is not
  // found.
  ASSERT_NE(soundsTransform, nullptr);
  engine::GameObject* sounds = &soundsTransform->gameObject();
  EXPECT_EQ(audio.sourceParent.Get(), sounds);
  ASSERT_EQ(audio.AudioControllers().size(), 5u);
  for (AudioController* controller : audio.AudioControllers()) {
    // The controllers are made during Initialize, and each must hang under "Sounds" and use the
    // audio source on its own object.
    EXPECT_EQ(controller->gameObject().parent(), sounds);
    EXPECT_EQ(controller->AudioSource(), controller->gameObject().GetComponent<engine::AudioSource>());
  }

  EXPECT_EQ(KorvaFW::SceneController()->BootSceneBuildIndex(), 0);
  EXPECT_EQ(KorvaFW::SceneController()->SceneToLoadBuildIndex(), 1);

  DebugSystem& debug = *KorvaFW::DebugSystem();
  ASSERT_NE(debug.contentParent.Get(), nullptr);
  EXPECT_EQ(debug.contentParent->name(), "DebugPanel");
  EXPECT_FALSE(debug.contentParent->activeSelf());  // not a debug build
  EXPECT_FALSE(debug.showInEditor);
}

TEST_F(FrameworkTemplateTest, ADebugBuildShowsThePanelWithItsFrameRate) {
  // Set before Initialize, which is when the debug system decides whether to show the panel.
  engine::BuildInfo::debugBuild = true;
  FrameworkInstance& instance = Create();
  instance.Initialize();
  engine::GameObject& panel = *KorvaFW::DebugSystem()->contentParent;
  EXPECT_TRUE(panel.activeSelf());
  // One frame of a thirtieth of a second gives the counter its value: 1 / (1/30) = 30, shown as
  // "FPS: 30".
  engine.Tick(1.0f / 30.0f);
  engine::Transform* counter = panel.transform().Find("FPSCounter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->gameObject().GetComponent<engine::Text>()->text, "FPS: 30");
}

}  // namespace
}  // namespace korva::fwtest
