/*
 * Checks the short-lived effects, cracks, money popups and particle bursts, over their whole life:
 * how they start, change and end. Each test takes an effect from the factory and steps time past
 * its end, where a pooled one is switched off and kept. The crack and the popup are then drawn
 * again and compared with values saved at the start, because the fade has changed the very object
 * that is reused. A particle copy made without a pool has to be destroyed instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/building/Crack.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/building/ParticleSystemLifetime.h"
#include "game/support/ArenaFixture.h"
#include "platform/content/ResourceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace stonewall::testing {
namespace {

class EffectObjectsTest : public ArenaTest {};

TEST_F(EffectObjectsTest, ACrackFadesItsOwnMarkAndShowsFullyAgainWhenReused) {
  Crack& crack = fx().CreateCrack(At(0, 0, 0));
  engine::MeshRenderer* mark = crack.Renderer();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->material.transparent);
  // Copied before any time passes, because the fade writes to this same material; it serves both
  // as the measure for the half-way check and as the state that reuse must restore.
  const glm::vec4 opaque = mark->material.color;
  EXPECT_GT(opaque.a, 0.0f);
  Seconds(1.25f);  // half way through the fade
  EXPECT_NEAR(mark->material.color.a, opaque.a * 0.5f, opaque.a * 0.1f);
  EXPECT_EQ(glm::vec3(mark->material.color), glm::vec3(opaque)) << "only its opacity changes";
  // Now at 1.6 s. Half the opacity was left at 1.25 s, and an even fade from the start would still
  // have over a third of it here, so the mark must hold before it fades.
  Seconds(0.35f);
  EXPECT_FALSE(crack.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(mark->material.color.a, 0.0f);

  Crack* waited = DrawUntilReturned(crack, kPoolDraws, [&] { return &fx().CreateCrack(At(1, 0, 0)); });
  ASSERT_EQ(waited, &crack);
  EXPECT_EQ(mark->material.color, opaque);
}

TEST_F(EffectObjectsTest, AMoneyPopupRisesAndFadesAfreshEachTime) {
  MoneyEarnedFX& popup = fx().CreateMoneyEarnedFX(At(0, 1.5f, 0), 20);
  engine::Transform& label = *popup.transform().Find("Label");
  auto& group = *label.gameObject().GetComponent<engine::CanvasGroup>();
  const glm::vec3 start = label.localPosition();
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  Seconds(0.5f);
  EXPECT_GT(label.localPosition().y, start.y + 0.4f);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "readable for a moment";
  // At 1.1 s the fade is under way, and the next wait ends at 1.6 s, just past the popup's 1.5 s.
  Seconds(0.6f);
  EXPECT_LT(group.alpha, 0.7f);
  Seconds(0.5f);
  ASSERT_FALSE(popup.gameObject().activeSelf()) << "back in the pool after 1.5 s";

  ASSERT_EQ(DrawUntilReturned(popup, kPoolDraws, [&] { return &fx().CreateMoneyEarnedFX(At(3, 1.5f, 0), 5); }), &popup);
  // The label and group found earlier are still the right ones, since the assertion above shows
  // that this is the same popup.
  EXPECT_EQ(label.localPosition(), start);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(EffectObjectsTest, DeathBurstsComeFromTheirPoolsAndCopiesWithoutAPoolRemoveThemselves) {
  for (const char* path : {"Prefabs/FX/Blood PS", "Prefabs/FX/Building Debris PS"}) {
    SCOPED_TRACE(path);
    auto effect = engine::ResourceStore::Current().LoadPrefab<engine::ParticleSystem>(path);
    ASSERT_TRUE(effect);
    // Read from the template, so the waits below follow the content if the effect is made longer
    // or shorter.
    const float lifetime = effect.Get()->gameObject().GetComponent<ParticleSystemLifetime>()->Duration();

    // Played by the effects factory: a waiting copy, back in its pool when it is over.
    const std::string name = effect.Get()->gameObject().name();
    const int before = CountNamed(name);
    fx().PlayBurst(effect, At(2, 0, 0));
    ASSERT_EQ(CountNamed(name), before + 1);
    engine::ParticleSystem* pooled = nullptr;
    // Waiting copies share the name, so the one that is playing is taken as the burst just
    // started.
    for (engine::ParticleSystem* system : engine::Engine::Current().FindObjectsOfType<engine::ParticleSystem>()) {
      if (system->gameObject().name() == name && system->isPlaying()) pooled = system;
    }
    ASSERT_NE(pooled, nullptr) << "it plays as it appears";
    EXPECT_NE(pooled->gameObject().GetComponent<ParticleSystemLifetime>()->Pool(), nullptr);
    EXPECT_EQ(pooled->transform().position(), At(2, 0, 0));
    engine::Ref<engine::GameObject> pooledObject(&pooled->gameObject());
    Seconds(lifetime + 0.1f);
    ASSERT_TRUE(pooledObject) << "kept for the next death";
    EXPECT_FALSE(pooledObject->activeSelf());

    // Copied straight from its template: gone after its lifetime.
    engine::ParticleSystem& copy = *engine::Instantiate(effect, At(0, 0, 0), glm::quat(1, 0, 0, 0));
    // The reference can be asked after the copy is destroyed, when touching the copy itself would
    // be invalid.
    engine::Ref<engine::GameObject> object(&copy.gameObject());
    EXPECT_TRUE(copy.isPlaying()) << "it plays as it appears";
    // The two waits end 0.1 s before and 0.1 s after the lifetime, so the copy must last its time
    // and not much longer.
    Seconds(lifetime - 0.1f);
    EXPECT_TRUE(object);
    Seconds(0.2f);
    EXPECT_FALSE(object);
  }
}

}  // namespace
}  // namespace stonewall::testing
