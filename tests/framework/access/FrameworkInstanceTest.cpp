/*
 * Checks the start-up of the framework: which managers it prepares, in which order, and what
 * happens when one is missing or a second instance appears. The order cannot be seen directly, so
 * Observe reads a trace that each step leaves behind and packs the four answers into a Steps
 * value. MarkParticles must run before Initialize for the particle trace to mean anything. The
 * last test follows the framework object through a scene change.
 */
#include "framework/access/FrameworkInstance.h"

#include <gtest/gtest.h>

#include <functional>

#include "../FrameworkTestKit.h"
#include "framework/access/FrameworkError.h"
#include "framework/particles/ParticleSystemController.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Scene.h"

namespace korva::fwtest {
namespace {

class FrameworkInstanceTest : public FrameworkTest {
 protected:
  // The debug panel is shown only in a debug build, so without this flag the panelShown trace
  // would stay false. The flag is static and outlives the test, hence the reset in the destructor.
  FrameworkInstanceTest() { engine::BuildInfo::debugBuild = true; }
  ~FrameworkInstanceTest() override { engine::BuildInfo::debugBuild = false; }

  // What each step of the start-up left behind.
  struct Steps {
    bool busBuilt, soundReady, panelShown, particlesReady;
    bool operator==(const Steps&) const = default;
  };
  // Reads four traces: a key registered on the bus, the five sound controllers made, the panel
  // active, and the marker gone from the particle registry. The last is inverted, because there
  // the step removes something.
  Steps Observe(const FrameworkObject& fw, ParticleSystemController* registeredBefore) const {
    return {fw.bus->IsRegistered(CallbackKeys::OnInputStop), fw.audio->AudioControllers().size() == 5,
            fw.panel->activeSelf(), !fw.particles->IsRegistered(registeredBefore)};
  }
  ParticleSystemController* MarkParticles(FrameworkObject& fw) {
    // Initialize empties the registry, so a template registered beforehand shows whether it ran.
    auto& effect = engine::GameObject::Create("Effect").AddComponent<ParticleSystemController>();
    effect.gameObject().SetActive(false);
    fw.particles->RegisterPSC(&effect);
    return &effect;
  }
};

TEST_F(FrameworkInstanceTest, InitializeRegistersTheInstanceAndPreparesEveryManager) {
  FrameworkObject fw;
  ParticleSystemController* marker = MarkParticles(fw);
  EXPECT_FALSE(KorvaFW::IsInitialized());
  fw.instance->Initialize();

  EXPECT_TRUE(KorvaFW::IsInitialized());
  EXPECT_EQ(KorvaFW::Instance(), fw.instance);
  EXPECT_EQ(KorvaFW::CallbackSystem(), fw.bus);
  EXPECT_EQ(KorvaFW::AudioManager(), fw.audio);
  EXPECT_EQ(KorvaFW::SceneController(), fw.scenes);
  EXPECT_EQ(KorvaFW::AnalyticsManager(), fw.analytics);
  EXPECT_EQ(KorvaFW::DebugSystem(), fw.debug);
  EXPECT_EQ(KorvaFW::ParticleSystemManager(), fw.particles);
  EXPECT_EQ(KorvaFW::JoystickInputManager(), nullptr);  // none wired: skipped, not an error
  EXPECT_EQ(KorvaFW::InputManager(), nullptr);
  EXPECT_EQ(Observe(fw, marker), (Steps{true, true, true, true}));
  for (const char* key : CallbackKeys::All) EXPECT_TRUE(fw.bus->IsRegistered(key)) << key;
  EXPECT_EQ(LogCount("KorvaFW is Initialized"), 1);
}

// Start-up runs bus, sound, analytics, debug, particles, and stops at the first one missing.
// Without the audioManager, for instance, the bus is already built and the other three traces stay
// false. Analytics leaves no trace of its own, so its case expects the same Steps as the
// debugSystem case, and only the field name in the error tells them apart.
TEST_F(FrameworkInstanceTest, AMissingManagerStopsStartUpAtItsStep) {
  struct Case {
    const char* field;
    std::function<void(FrameworkInstance&)> unwire;
    Steps expected;
  };
  const Case cases[] = {
      {"callbackSystem", [](FrameworkInstance& i) { i.callbackSystem.Reset(); }, {false, false, false, false}},
      {"audioManager", [](FrameworkInstance& i) { i.audioManager.Reset(); }, {true, false, false, false}},
      {"analyticsManager", [](FrameworkInstance& i) { i.analyticsManager.Reset(); }, {true, true, false, false}},
      {"debugSystem", [](FrameworkInstance& i) { i.debugSystem.Reset(); }, {true, true, false, false}},
      {"particleSystemManager", [](FrameworkInstance& i) { i.particleSystemManager.Reset(); },
       {true, true, true, false}},
  };
  for (const auto& [field, unwire, expected] : cases) {
    SCOPED_TRACE(field);
    // Each case needs an empty registry. With the instance of the previous case still registered,
    // the new one would count as a second instance and remove itself instead of failing at its
    // step.
    KorvaFW::Reset();
    FrameworkObject fw;
    ParticleSystemController* marker = MarkParticles(fw);
    unwire(*fw.instance);
    try {
      fw.instance->Initialize();
      // Reached only if Initialize did not throw. It records a failure and lets the checks below
      // run.
      ADD_FAILURE() << "no error";
    } catch (const FrameworkError& error) {
      EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
    }
    EXPECT_TRUE(KorvaFW::IsInitialized());  // registered before the managers
    // The steps before the missing manager are not undone, so the traces show exactly how far the
    // start-up got.
    EXPECT_EQ(Observe(fw, marker), expected);
  }
}

TEST_F(FrameworkInstanceTest, ASecondInstanceRemovesItselfAndChangesNothing) {
  FrameworkObject first("Framework");
  first.instance->Initialize();
  FrameworkObject second("Framework (2)");
  ParticleSystemController* marker = MarkParticles(second);
  second.instance->Initialize();

  EXPECT_EQ(KorvaFW::Instance(), first.instance);
  EXPECT_EQ(KorvaFW::AudioManager(), first.audio);
  // All four traces stay false: the second instance gives up before it prepares any of its own
  // managers, and the marker is still registered.
  EXPECT_EQ(Observe(second, marker), (Steps{false, false, false, false}));
  EXPECT_EQ(LogCount("KorvaFW is Initialized"), 1);
  engine.Tick(0.02f);  // the removal takes effect at the end of the frame
  // Only the FrameworkInstance component is removed. The object and its other components stay, but
  // the registry goes on pointing at those of the first object.
  EXPECT_EQ(second.object->GetComponent<FrameworkInstance>(), nullptr);
  EXPECT_NE(second.object->GetComponent<CallbackSystem>(), nullptr);
  EXPECT_EQ(KorvaFW::CallbackSystem(), first.bus);
}

TEST_F(FrameworkInstanceTest, TheFrameworkObjectIsKeptAliveFromItsCreationOn) {
  // A normal scene is loaded first so that there is another place the object could have landed.
  // Being in the kept-alive scene before Initialize shows that creation alone puts it there.
  engine.scenes().SetBuildScenes({"Boot", "Level 1"});
  engine.scenes().LoadSceneAsync(0);
  engine.Tick(0.02f);
  FrameworkObject fw;  // not yet initialised
  EXPECT_EQ(fw.object->scene(), &engine.scenes().KeptAliveScene());
  fw.instance->Initialize();

  engine.scenes().LoadSceneAsync("Level 1");  // replaces every loaded scene
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  ASSERT_EQ(engine.scenes().sceneCount(), 1);
  EXPECT_EQ(engine.scenes().GetSceneAt(0).name(), "Level 1");
  // The level has replaced Boot, yet the bus is the same object and the five sound controllers are
  // still there, so nothing of the framework went with the old scene.
  EXPECT_EQ(KorvaFW::CallbackSystem(), fw.bus);
  EXPECT_EQ(KorvaFW::AudioManager()->AudioControllers().size(), 5u);
}

}  // namespace
}  // namespace korva::fwtest
