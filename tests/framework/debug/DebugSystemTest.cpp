/*
 * Checks the debug commands for changing level, restarting and resetting, and the two smaller
 * duties of showing the panel and finding slider rows. A command calls its own subscribers first
 * and then raises its event on the bus; restart and reset reload the scene only if they have no
 * subscribers of their own, and reset deletes the saved data last. The tests follow that order
 * through a shared journal, whose entries also tell whether the saved data still existed at that
 * moment. Scene loads are completed by ticking the engine a few frames.
 */
#include "framework/debug/DebugSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../FrameworkTestKit.h"
#include "framework/access/FrameworkError.h"
#include "framework/debug/DebugSliderBox.h"
#include "platform/app/BuildInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korva::fwtest {
namespace {

class DebugSystemTest : public FrameworkTest {
 protected:
  DebugSystemTest() {
    LoadBootWithLevelOver();
    fw.instance->Initialize();
    engine::PlayerPrefs::DeleteAll();
  }
  // Saved data and build flags are static, so they are put back here or the next test would
  // inherit them.
  ~DebugSystemTest() override {
    engine::PlayerPrefs::DeleteAll();
    engine::BuildInfo::debugBuild = false;
    engine::BuildInfo::inEditor = false;
  }

  // Writes to the journal what it sees when called, for the order of the steps.
  struct Witness {
    std::vector<std::string>* journal;
    std::string label;
    // The "+saved" suffix dates the call against the deletion: "bus+saved" means the bus handler
    // ran while PlayerProgress still existed.
    void OnCommand() { journal->push_back(label + (engine::PlayerPrefs::HasKey("PlayerProgress") ? "+saved" : "")); }
    // Gives the bus a handler with the signature it needs; the payload plays no part in the order
    // being checked.
    void OnEvent(const EventParams*) { OnCommand(); }
  };

  FrameworkObject fw;
  std::vector<std::string> journal;
};

// With subscribers of its own, restart and reset leave the loading to them.
TEST_F(DebugSystemTest, EachCommandCallsItsOwnSubscribersThenTheBusAndLeavesTheLoadToThem) {
  using Subscribe = std::function<void(DebugSystem&, DebugSystem::Handler)>;
  using Command = std::function<void(DebugSystem&)>;
  struct Case {
    const char* key;
    Subscribe subscribe;
    Command command;
    // Whether the command itself starts a load. It is false in each row below, even for restart
    // and reset, because the test always adds an own subscriber.
    bool reloads;
  };
  const Case cases[] = {
      {CallbackKeys::OnDebugNextLevel, [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugNextLevel(h); },
       [](DebugSystem& d) { d.NextLevel(); }, false},
      {CallbackKeys::OnDebugPreviosLevel,
       [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugPreviosLevel(h); },
       [](DebugSystem& d) { d.PreviosLevel(); }, false},
      {CallbackKeys::OnDebugRestartLevel,
       [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugRestartLevel(h); },
       [](DebugSystem& d) { d.RestartLevel(); }, false},
      {CallbackKeys::OnDebugResetGame, [](DebugSystem& d, DebugSystem::Handler h) { d.SubscribeOnDebugResetGame(h); },
       [](DebugSystem& d) { d.ResetGame(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    journal.clear();
    // Drops the bus subscriptions of the previous round, whose Witness objects have gone out of
    // scope.
    fw.bus->ResetEvents();
    engine::PlayerPrefs::SetString("PlayerProgress", "{}");
    Witness own{&journal, "own"};
    Witness bus{&journal, "bus"};
    c.subscribe(*fw.debug, DebugSystem::Handler(&own, &Witness::OnCommand));
    fw.bus->Subscribe(c.key, &bus, &Witness::OnEvent);

    c.command(*fw.debug);
    EXPECT_EQ(journal, (std::vector<std::string>{"own+saved", "bus+saved"}));
    EXPECT_EQ(engine.scenes().HasPending(), c.reloads);  // the reload unloads "Level 1"
    // Only the reset deletes the key, and it does so after both handlers have seen it.
    const bool reset = std::string(c.key) == CallbackKeys::OnDebugResetGame;
    EXPECT_EQ(engine::PlayerPrefs::HasKey("PlayerProgress"), !reset);
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    ASSERT_EQ(engine.scenes().sceneCount(), 2);
    // No command reloads here, so the active scene remains "Boot" with "Level 1" loaded beside it.
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), c.reloads ? "Level 1" : "Boot");
    c.subscribe(*fw.debug, DebugSystem::Handler(&own, &Witness::OnCommand));  // twice now
    fw.bus->ResetEvents();
    c.command(*fw.debug);
    // The bus was just cleared and the own handler is now subscribed twice, so the second run adds
    // two entries to the first two. Only the count is compared, since after a reset the new
    // entries lack the "+saved" suffix.
    EXPECT_EQ(journal.size(), 4u);
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
  }
}

TEST_F(DebugSystemTest, RestartAndResetWithoutOwnSubscribersRaiseTheBusEventThenReloadTheScene) {
  struct Case {
    const char* key;
    bool reset;
  };
  for (const Case c : {Case{CallbackKeys::OnDebugRestartLevel, false}, Case{CallbackKeys::OnDebugResetGame, true}}) {
    SCOPED_TRACE(c.key);
    journal.clear();
    fw.bus->ResetEvents();
    engine::PlayerPrefs::SetString("PlayerProgress", "{}");
    Witness bus{&journal, "bus"};
    fw.bus->Subscribe(c.key, &bus, &Witness::OnEvent);
    if (c.reset) {
      fw.debug->ResetGame();
    } else {
      fw.debug->RestartLevel();
    }
    // The single entry shows that the event is raised before the reset deletes the key; by the
    // check below the key is already gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"bus+saved"}));
    EXPECT_TRUE(engine.scenes().HasPending()) << "the reload unloads \"Level 1\"";
    EXPECT_EQ(engine::PlayerPrefs::HasKey("PlayerProgress"), !c.reset);
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    ASSERT_EQ(engine.scenes().sceneCount(), 2);
    // Still two scenes, but the active one is now "Level 1" and not "Boot", which is the visible
    // mark of a finished reload.
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Level 1");
  }
}

TEST_F(DebugSystemTest, UnsubscribedCommandHandlersAreNotCalled) {
  Witness own{&journal, "own"};
  // One handler serves all four commands, so an unsubscribe that missed its own list would leave
  // an entry in the journal.
  const DebugSystem::Handler handler(&own, &Witness::OnCommand);
  fw.debug->SubscribeOnDebugNextLevel(handler);
  fw.debug->SubscribeOnDebugPreviosLevel(handler);
  fw.debug->SubscribeOnDebugRestartLevel(handler);
  fw.debug->SubscribeOnDebugResetGame(handler);
  fw.debug->UnsubscribeOnDebugNextLevel(handler);
  fw.debug->UnsubscribeOnDebugPreviosLevel(handler);
  fw.debug->UnsubscribeOnDebugRestartLevel(handler);
  fw.debug->UnsubscribeOnDebugResetGame(handler);
  fw.debug->NextLevel();
  fw.debug->PreviosLevel();
  fw.debug->RestartLevel();
  fw.debug->ResetGame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(DebugSystemTest, AResetWhoseEventIsNotConfiguredStopsBeforeDeletingAnything) {
  fw.bus->events.pop_back();  // OnDebugResetGame
  // Editing the events list does not change the names already registered; the rebuild is what
  // makes OnDebugResetGame unknown to the bus.
  fw.bus->ResetEvents();
  engine::PlayerPrefs::SetString("PlayerProgress", "{\"Money\":5}");
  Witness own{&journal, "own"};
  fw.debug->SubscribeOnDebugResetGame(DebugSystem::Handler(&own, &Witness::OnCommand));
  try {
    fw.debug->ResetGame();
    ADD_FAILURE() << "no error";
  } catch (const FrameworkError& error) {
    EXPECT_EQ(std::string(error.what()), "KORVA FRAMEWORK:  Event (OnDebugResetGame) not found");
  }
  // The own subscriber had already run when the bus threw. The error then left ResetGame before
  // the deletion and the reload, so the saved text is unchanged and no load is waiting.
  EXPECT_EQ(journal, (std::vector<std::string>{"own+saved"}));
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProgress"), "{\"Money\":5}");
  EXPECT_FALSE(engine.scenes().HasPending());
}

TEST_F(DebugSystemTest, ThePanelIsShownOnlyInDebugBuildsAndInTheEditorOnlyWhenAsked) {
  struct Case {
    bool debugBuild, inEditor, showInEditor, shown;
  };
  // The rows amount to debugBuild && (!inEditor || showInEditor). For example, a debug build in
  // the editor without the option stays hidden, while the same build outside the editor shows the
  // panel.
  const Case cases[] = {
      {false, false, false, false}, {false, false, true, false}, {false, true, true, false},
      {true, false, false, true},   {true, true, false, false},  {true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.debugBuild << c.inEditor << c.showInEditor);
    engine::BuildInfo::debugBuild = c.debugBuild;
    engine::BuildInfo::inEditor = c.inEditor;
    // Hidden again before each round, so a panel found active was activated by this round's
    // Initialize.
    fw.panel->SetActive(false);
    fw.debug->showInEditor = c.showInEditor;
    fw.debug->Initialize();
    EXPECT_EQ(fw.panel->activeSelf(), c.shown);
  }
}

TEST_F(DebugSystemTest, GetDebugSliderReturnsTheRowAtTheIndexOrFails) {
  auto& first = engine::GameObject::Create("Slider 0").AddComponent<DebugSliderBox>();
  auto& second = engine::GameObject::Create("Slider 1").AddComponent<DebugSliderBox>();
  fw.debug->debugSliders = {&first, &second};
  EXPECT_EQ(fw.debug->GetDebugSlider(0), &first);
  EXPECT_EQ(fw.debug->GetDebugSlider(1), &second);
  // With two rows, 2 is the first index past the end. A negative index is checked separately
  // because it is expected to raise std::out_of_range.
  for (int index : {2, 17}) {
    try {
      fw.debug->GetDebugSlider(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const FrameworkError& error) {
      EXPECT_EQ(std::string(error.what()),
                "KORVA FRAMEWORK:     DebugSliderBox with index " + std::to_string(index) + " not found");
    }
  }
  EXPECT_THROW(fw.debug->GetDebugSlider(-1), std::out_of_range);
}

}  // namespace
}  // namespace korva::fwtest
