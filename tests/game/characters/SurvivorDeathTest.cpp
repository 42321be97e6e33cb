/*
 * Kills survivors in a live arena and checks what a death does, in which order, and who is paid
 * for it. A blow given in a frame's Update raises OnDead first and the global callback second,
 * while the flattening of the body waits for the end of that frame. The tests listen to both
 * signals and compare the wallet, popups, sounds and blood with the state before the blow. The
 * fixture's animator and body fields are filled by its helper, which has to run before they are
 * read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/building/MoneyEarnedFX.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/MoveAlongInput.h"
#include "game/support/ArenaFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace stonewall::testing {
namespace {

// Runs a call inside the frame's Update and notes what LateUpdate of the same frame sees.
class InFrame : public engine::Behaviour {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override {
    // The callback is taken out of the field before it is called, so it runs in one frame only,
    // however many frames follow.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }
};

class SurvivorDeathTest : public ArenaTest {
 protected:
  SurvivorDeathTest() { Ground(); }

  // A falling, moving survivor wearing a skin, set up as a survivor's Initialize does.
  SurvivorDamageReceiver& LiveSurvivor(const glm::vec3& position) {
    SurvivorDamageReceiver& survivor = Survivor(position, 2, false);
    engine::Transform& skinHolder = *survivor.transform().Find("Skin");
    // The skin is put on before Initialize because the receiver is given that skin's animation
    // driver.
    animator = WearSkin(skinHolder, "Runner").AnimatorController.Get();
    survivor.Initialize(wallet(), animator, fx(), ui(), audio());
    body = survivor.gameObject().GetComponent<engine::Rigidbody>();
    Frames(5);
    // The sideways speed gives the death something to stop: the OnDead handler below expects a
    // velocity of zero.
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    return survivor;
  }

  // Gives null for no popup and also for several, so the caller's assertion fails instead of
  // reading an arbitrary one.
  static MoneyEarnedFX* OnlyPopup(const std::vector<MoneyEarnedFX*>& popups) {
    return popups.size() == 1 ? popups.front() : nullptr;
  }

  // Both describe the survivor made last; another call of LiveSurvivor points them at the new one.
  AnimatorController* animator = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(SurvivorDeathTest, TheDeathRunsInItsOrderAndTheBodyIsFlattenedAtTheEndOfTheFrame) {
  SurvivorDamageReceiver& survivor = LiveSurvivor(At(0, 0, 0));
  PlayerAttack& killer = PlayerKiller(At(0, 1, -1));
  auto& legs = *survivor.transform().Find("Legs")->gameObject().GetComponent<MoveAlongInput>();
  auto& capsule = *survivor.gameObject().GetComponent<engine::Collider>();
  engine::Transform& skin = *survivor.transform().Find("Skin");
  const int money = wallet().Money();
  const int earned = wallet().MoneyAtCurrentSession();
  DeathWatch bus;

  std::vector<std::string> journal;
  // The handler runs in the middle of ApplyDamage, so its expectations see exactly what is already
  // done when OnDead is raised. Checked after the call, they could not tell an early step from a
  // late one.
  survivor.OnDead.Subscribe(engine::Handler<>([&] {
    journal.push_back("OnDead");
    EXPECT_TRUE(survivor.IsDead());
    EXPECT_EQ(wallet().Money(), money + 20) << "the reward comes first";
    EXPECT_FALSE(legs.enabled());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(animator->Animator()->enabled()) << "the pose is frozen";
    EXPECT_FALSE(capsule.enabled());
    EXPECT_EQ(CountNamed("Blood PS"), 1);
    EXPECT_TRUE(bus.dead.empty()) << "the bus hears of it after OnDead";
  }));
  korva::KorvaFW::CallbackSystem()->Subscribe(
      korva::CallbackKeys::OnDamageReceiverDead,
      korva::CallbackSystem::Handler([&](const korva::EventParams*) { journal.push_back("bus"); }, &journal));

  // The blow falls in Update and the height is read in LateUpdate of the same frame. There the
  // scale is still 1, and after the frame it is 0.01, which places the flattening between the two.
  auto& frame = engine::GameObject::Create("Frame").AddComponent<InFrame>();
  float heightInSameFrame = 0.0f;
  frame.onUpdate = [&] { survivor.ApplyDamage(&killer); };
  frame.onLateUpdate = [&] { heightInSameFrame = survivor.transform().localScale().y; };
  Frames(1);

  EXPECT_EQ(journal, (std::vector<std::string>{"OnDead", "bus"}));
  EXPECT_EQ(bus.dead, (std::vector<IDamageReceiver*>{&survivor}));
  EXPECT_FLOAT_EQ(heightInSameFrame, 1.0f) << "not flat before the end of the frame";
  EXPECT_EQ(survivor.transform().localScale(), glm::vec3(1.0f, 0.01f, 1.0f));
  EXPECT_EQ(skin.localPosition(), glm::vec3(0.0f, 0.0f, 1.1f));
  EXPECT_LT(glm::distance(skin.forward(), survivor.transform().up()), 1e-4f) << "lying on its back";

  EXPECT_EQ(wallet().MoneyAtCurrentSession(), earned + 20);
  MoneyEarnedFX* popup = OnlyPopup(Live<MoneyEarnedFX>());
  ASSERT_NE(popup, nullptr);
  // The popup is measured from the body's present place. That works because the death cleared the
  // velocity and switched gravity off, so the body has not drifted since.
  EXPECT_LT(glm::distance(popup->transform().position(), survivor.transform().position() + glm::vec3(0, 1.5f, 0)),
            1e-4f)
      << "1.5 above the body, which no longer moves";
  EXPECT_EQ(popup->gameObject().GetComponentInChildren<engine::Text>()->text, "+20");
  EXPECT_EQ(Playing(AudioDataType::AmongDead), 1);
}

TEST_F(SurvivorDeathTest, OnlyThePlayersKillerIsRewardedAndASecondHitChangesNothing) {
  struct Case {
    const char* name;
    bool byPlayer;
  };
  for (const Case c : {Case{"the player's killer", true}, Case{"a killer bot", false}}) {
    SCOPED_TRACE(c.name);
    // The second case stands 10 units to the side, away from what the first one left behind. Both
    // share one wallet and one scene, so the counts below are taken as differences.
    const glm::vec3 place = At(c.byPlayer ? 0.0f : 10.0f, 0, 0);
    SurvivorDamageReceiver& survivor = LiveSurvivor(place);
    PlayerAttack& player = PlayerKiller(place + glm::vec3(0, 1, -1));
    OtherAttack bot;
    // The cast gives both branches of the conditional the same pointer type; two unrelated derived
    // pointers would not compile.
    IAttack* attacker = c.byPlayer ? static_cast<IAttack*>(&player) : &bot;
    const int money = wallet().Money();
    const std::size_t popups = Live<MoneyEarnedFX>().size();
    const int sounds = Playing(AudioDataType::AmongDead);
    const int blood = CountNamed("Blood PS");
    int deaths = 0;
    survivor.OnDead.Subscribe(engine::Handler<>([&] { ++deaths; }));
    DeathWatch bus;

    survivor.ApplyDamage(attacker);
    // The second blow comes from the player in both cases. After the bot's kill it would show up
    // as 20 more money if a dead survivor could still be rewarded.
    survivor.ApplyDamage(&player);  // from another killer, or another collider of the same body
    const int reward = c.byPlayer ? 20 : 0;
    EXPECT_EQ(wallet().Money(), money + reward);
    EXPECT_EQ(Live<MoneyEarnedFX>().size(), popups + (c.byPlayer ? 1 : 0));
    EXPECT_EQ(Playing(AudioDataType::AmongDead), sounds + (c.byPlayer ? 1 : 0));
    EXPECT_EQ(CountNamed("Blood PS"), blood + 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(bus.dead.size(), 1u);
    // Lets the end-of-frame part of this death finish before the next survivor is made.
    Frames(2);
  }
}

TEST_F(SurvivorDeathTest, EnablingTheReceiverMakesItAliveAgain) {
  SurvivorDamageReceiver& survivor = Survivor(At(0, 0, 0));
  OtherAttack bot;
  survivor.ApplyDamage(&bot);
  ASSERT_TRUE(survivor.IsDead());
  // Switching the receiver off and on again stands for reuse of the same object: the dead flag
  // must not outlive it.
  survivor.SetEnabled(false);
  survivor.SetEnabled(true);
  EXPECT_FALSE(survivor.IsDead());
}

}  // namespace
}  // namespace stonewall::testing
