/*
 * Checks the six catalogue skins as they load from the source content directory: their parts and
 * size, their animator controllers, and how they move. For each skin a test calls Wear, which
 * builds a new character with an attacker, a resolver and an event recorder, and then Step, which
 * runs one fixed frame and counts it. Clip events are recorded twice, on the skin by the recorder
 * and on the character by the attacker, so the two lists can be compared. Frame numbers kept with
 * the events turn into seconds through the fixed frame length.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/AnimatorController.h"
#include "game/characters/AttackEventHandler.h"
#include "game/characters/IAttack.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/characters/Weapon.h"
#include "game/data/SkinData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace stonewall::charactertest {
namespace {

// The catalogue's six skins, as the game's content makes them.
struct SkinCase {
  // Serves both as the asset name under ScriptableObjects/SkinData/ and as the name expected on
  // the skin's object, so the two have to stay the same.
  const char* key;
  CharacterType side;
  float minHeight;  // metres, weapon left out
  float maxHeight;
};
const SkinCase kSkins[] = {
    {"Among_red", CharacterType::Survivor, 1.1f, 1.4f}, {"Among_purple", CharacterType::Survivor, 1.1f, 1.4f},
    {"Among_green", CharacterType::Survivor, 1.1f, 1.4f}, {"Blue", CharacterType::Killer, 1.6f, 2.5f},
    {"HuggyWuggy", CharacterType::Killer, 1.6f, 2.5f},  {"Stickman", CharacterType::Killer, 1.6f, 2.5f},
};

// Seconds per frame. It is fixed so that frame counts convert to time: 50 frames are one second.
constexpr float kSkinFrame = 0.02f;

// The character's attacker: what the skin's attack-event handler passes on.
class CallRecordingAttack : public engine::Component, public IAttack {
 public:
  stonewall::AttackRange* AttackRange() const override { return nullptr; }
  void HitEvent() override { calls.push_back("HitEvent"); }
  void EndAttackEvent() override { calls.push_back("EndAttackEvent"); }
  void StartAttack(IDamageReceiver*) override {}

  std::vector<std::string> calls;
};

// Every clip event the skin's animator raises, with the frame it came in and, at the
// impact, where the weapon's hit point was.
class EventRecorder : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  bool OnAnimationEvent(const std::string& function) override {
    // The name and the frame are pushed together, so the same index in both lists belongs to one
    // event.
    events.push_back(function);
    frames.push_back(frame);
    // Read while the event is being raised, because the weapon keeps moving with the swing and
    // would be elsewhere by the end of the frame loop. A skin without a weapon leaves the point
    // unset.
    if (function == "HitEvent" && weapon && weapon->HitPoint()) hitPoint = weapon->HitPoint()->position();
    return true;
  }

  const Weapon* weapon = nullptr;
  // Moved on by the fixture's Step after each tick, so an event carries the count from before the
  // step that raised it.
  int frame = 0;
  std::vector<std::string> events;
  std::vector<int> frames;
  // Not-a-number until an impact is recorded. Every greater-than or less-than check on it then
  // fails, so a missing impact cannot pass for a point at the origin.
  glm::vec3 hitPoint{std::numeric_limits<float>::quiet_NaN()};
};

// Walks up the parents starting from the transform itself, so a transform counts as below itself.
// HeightSpan relies on this to include or leave out a shape that sits directly on the given part.
bool IsBelow(const engine::Transform& t, const engine::Transform& ancestor) {
  for (const engine::Transform* p = &t; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

// Lowest and highest world heights of the shapes drawn below `root` (their boxes),
// counting only those below `inside` and none below `leaveOut`.
glm::vec2 HeightSpan(const engine::GameObject& root, const engine::Transform* inside,
                     const engine::Transform* leaveOut) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers);
  // x holds the lowest height and y the highest. Both start at the opposite extreme so that the
  // first corner replaces them; if no shape is counted they stay there, and the height checks
  // fail.
  glm::vec2 span(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
  for (const engine::MeshRenderer* r : renderers) {
    if (inside && !IsBelow(r->transform(), *inside)) continue;
    if (leaveOut && IsBelow(r->transform(), *leaveOut)) continue;
    const glm::mat4 model = r->localToWorldMatrix();
    // Shapes are one unit wide and centred, so half the height is 0.5, except for a capsule, which
    // is stretched by its aspect: an aspect of 2 gives a half height of 1.
    const float halfY = r->mesh == engine::MeshKind::Capsule ? 0.5f * r->capsuleAspect() : 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      // The three low bits of the corner number pick the side on x, y and z. Corner 5, binary 101,
      // is +x, -y, +z. All eight are needed because a rotated part can have any of them as its
      // lowest or highest point.
      const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? halfY : -halfY,
                            (corner & 4) ? 0.5f : -0.5f, 1.0f);
      const float y = (model * local).y;
      span = {std::min(span.x, y), std::max(span.y, y)};
    }
  }
  return span;
}

// The size of the turn away from no rotation, without a direction, so a leg swinging forward and
// one swinging back both count.
float TurnDegrees(const engine::Transform& t) {
  return glm::degrees(glm::angle(t.localRotation()));
}

// A character at the origin, facing +Z, wearing one skin of the game's catalogue
// (content/), its attacker on the character and an event recorder on the skin.
class SkinContentTest : public ::testing::Test {
 protected:
  SkinContentTest() : scene(engine.scenes().CreateScene("Arena")) {
    // Data finds its assets below this root, so it has to be set before the first skin is loaded.
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
  }

  std::shared_ptr<SkinData> Data(const SkinCase& c) {
    return engine::ResourceStore::Current().LoadDataAsset<SkinData>(std::string("ScriptableObjects/SkinData/") + c.key);
  }

  // Puts the skin on a new character and runs its first frame.
  Skin& Wear(const SkinCase& c) {
    data = Data(c);
    // Destroying takes effect at the end of a frame, so the old character is still in the scene
    // while the new one is built, and goes during the Step below.
    if (character) engine::Destroy(character);
    character = &engine::GameObject::Create("Character", &scene);
    // The attacker must be there before the first frame, when the skin's handler looks for one.
    attack = &character->AddComponent<CallRecordingAttack>();
    SkinResolver& resolver = character->AddComponent<SkinResolver>();
    resolver.SetSkin(data.get());
    Skin* skin = resolver.CurrentSkin();
    EXPECT_NE(skin, nullptr);
    // A new recorder for each skin starts with empty lists and a frame count of 0. Step uses this
    // pointer, so it may only be called once a skin is worn.
    recorder = &skin->gameObject().AddComponent<EventRecorder>();
    recorder->weapon = skin->Weapon.Get();
    Step();
    return *skin;
  }

  void Step() {
    // The tick comes before the count. If the impact falls in the eleventh Step after a noted
    // start, its event carries start + 10.
    engine.Tick(kSkinFrame);
    ++recorder->frame;
  }

  engine::Engine engine;
  engine::Scene& scene;
  std::shared_ptr<SkinData> data;
  engine::GameObject* character = nullptr;
  CallRecordingAttack* attack = nullptr;
  EventRecorder* recorder = nullptr;
};

TEST_F(SkinContentTest, EachSkinCarriesItsDriverAnimatorAndShadowAndKillersTheirWeapon) {
  for (const SkinCase& c : kSkins) {
    SCOPED_TRACE(c.key);
    std::shared_ptr<SkinData> entry = Data(c);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->CharacterType, c.side);
    ASSERT_NE(entry->IconSprite, nullptr);
    EXPECT_EQ(entry->IconSprite->width, 256);
    EXPECT_EQ(entry->IconSprite->height, 256);

    Skin& skin = Wear(c);
    EXPECT_EQ(skin.gameObject().name(), c.key);
    AnimatorController* driver = skin.AnimatorController.Get();
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->Animator(), nullptr);
    EXPECT_EQ(&driver->Animator()->gameObject(), &skin.gameObject()) << "the animator sits on the skin's root";
    EXPECT_NE(driver->Animator()->controller, nullptr);

    std::vector<engine::MeshRenderer*> renderers;
    skin.gameObject().GetComponentsInChildren(renderers);
    EXPECT_EQ(std::count_if(renderers.begin(), renderers.end(),
                            [](const engine::MeshRenderer* r) { return r->castsBlobShadow; }),
              1)
        << "one blob shadow under the body";

    Weapon* weapon = skin.Weapon.Get();
    const bool handlesAttacks = skin.gameObject().GetComponent<AttackEventHandler>() != nullptr;
    if (c.side == CharacterType::Killer) {
      ASSERT_NE(weapon, nullptr);
      ASSERT_NE(weapon->HitPoint(), nullptr);
      EXPECT_EQ(weapon->HitPoint()->gameObject().name(), "HitPoint");
      EXPECT_TRUE(IsBelow(*weapon->HitPoint(), weapon->transform())) << "the hit point moves with the weapon";
      EXPECT_GT(weapon->HitRadius, 0.3f);
      EXPECT_TRUE(handlesAttacks);
      // Holds only because Wear has already run a frame; the handler has found the attacker by
      // then.
      EXPECT_EQ(skin.gameObject().GetComponent<AttackEventHandler>()->Attack(), attack);
    } else {
      EXPECT_EQ(weapon, nullptr);
      EXPECT_FALSE(handlesAttacks);
    }

    // Standing on its feet at the root, about as tall as its side should be.
    const engine::Transform* legs[] = {skin.transform().Find("Body/LegL"), skin.transform().Find("Body/LegR")};
    for (const engine::Transform* leg : legs) {
      ASSERT_NE(leg, nullptr);
      // The character stands at the origin, so the lowest corner of each leg should lie within 3
      // cm of height 0. Each leg is measured alone, since one good leg would hide a floating one.
      EXPECT_NEAR(HeightSpan(skin.gameObject(), leg, nullptr).x, 0.0f, 0.03f);
    }
    // Only the top of the span is tested, and the weapon is left out because one held above the
    // head would add to the height.
    const glm::vec2 span = HeightSpan(skin.gameObject(), nullptr, weapon ? &weapon->transform() : nullptr);
    EXPECT_GE(span.y, c.minHeight);
    EXPECT_LE(span.y, c.maxHeight);
  }
}

TEST_F(SkinContentTest, ControllersHaveTheGamesParametersAndStatesAndAnimateOnlyPartsOfTheirSkin) {
  struct Parameter {
    const char* name;
    const char* type;
  };
  // Parameter names are case-sensitive, so "Speed" and "speed" are two separate floats. Each
  // belongs to a different driver, and a controller needs both sets.
  const Parameter parameters[] = {
      {"Speed", "Float"}, {"Attack", "Trigger"}, {"Win", "Trigger"}, {"speed", "Float"}, {"hit", "Trigger"}};
  for (const SkinCase& c : kSkins) {
    SCOPED_TRACE(c.key);
    Skin& skin = Wear(c);
    const engine::AnimationStateMachine& controller = *skin.AnimatorController->Animator()->controller;
    for (const Parameter& p : parameters) {
      const auto found = std::find_if(controller.parameters.begin(), controller.parameters.end(),
                                      [&](const engine::AnimatorParameter& a) { return a.name == p.name; });
      ASSERT_NE(found, controller.parameters.end()) << p.name;
      EXPECT_EQ(found->type, p.type) << p.name;
    }
    // Returns null for an unknown name, so a missing state or clip is reported by an assertion
    // before it is used.
    auto state = [&](const std::string& name) -> const engine::AnimatorState* {
      for (const engine::AnimatorState& s : controller.states) {
        if (s.name == name) return &s;
      }
      return nullptr;
    };
    auto clip = [&](const std::string& name) -> const engine::AnimationClip* {
      for (const engine::AnimationClip& k : controller.clips) {
        if (k.name == name) return &k;
      }
      return nullptr;
    };
    EXPECT_EQ(controller.defaultState, "Locomotion");
    const engine::AnimatorState* locomotion = state("Locomotion");
    ASSERT_NE(locomotion, nullptr);
    EXPECT_EQ(locomotion->blendTree.parameter, "Speed");
    ASSERT_EQ(locomotion->blendTree.children.size(), 2u) << "idle, then run";
    // The thresholds 0 and 1 span the range the test drives Speed through: at 0.5 the pose is
    // halfway between idle and run.
    EXPECT_FLOAT_EQ(locomotion->blendTree.children[0].threshold, 0.0f);
    EXPECT_FLOAT_EQ(locomotion->blendTree.children[1].threshold, 1.0f);
    ASSERT_NE(state("Attack"), nullptr);
    ASSERT_NE(state("Win"), nullptr);
    ASSERT_NE(clip(state("Attack")->clip), nullptr);
    // The swing must not loop, or its events would come round again; the celebration has to loop.
    EXPECT_FALSE(clip(state("Attack")->clip)->loop);
    ASSERT_NE(clip(state("Win")->clip), nullptr);
    EXPECT_TRUE(clip(state("Win")->clip)->loop);

    // A curve on a missing part would animate nothing.
    for (const engine::AnimationClip& k : controller.clips) {
      for (const engine::AnimationClip::Curve& curve : k.curves) {
        // An empty path stands for the skin's root. It is let through here so that the next check
        // alone reports it, with its own reason.
        EXPECT_TRUE(curve.path.empty() || skin.transform().Find(curve.path) != nullptr) << k.name << ": " << curve.path;
        EXPECT_NE(curve.path, "") << k.name << ": the root is placed by the resolver and the shop, not by clips";
      }
    }
  }
}

// Every skin can swing (the showroom shows it), but only killers attack: their swing
// raises the impact and then the end, while a survivor's raises nothing, as nothing on
// a survivor would handle it.
TEST_F(SkinContentTest, AttackSwingsOnceAndKillersRaiseHitThenEndStrikingTheGroundInFront) {
  for (const SkinCase& c : kSkins) {
    SCOPED_TRACE(c.key);
    Skin& skin = Wear(c);
    engine::Animator& animator = *skin.AnimatorController->Animator();
    // Noted before the trigger is set, so event times below are measured from the request to
    // attack and not from the entry into the state.
    const int start = recorder->frame;
    skin.AnimatorController->StartAttack();
    Step();
    // With a fade, the first frame may still be blending, so Attack is accepted either as the
    // current state or as the next one.
    EXPECT_TRUE(animator.IsInState("Attack") || animator.nextStateName() == "Attack");
    int back = -1;
    // Waits until locomotion is reached with no blend still running, for at most 100 frames, or 2
    // s. If that never happens, back stays -1 and the assertion below fails.
    for (int frame = 0; frame < 100 && back < 0; ++frame) {
      Step();
      if (animator.IsInState("Locomotion") && !animator.isInTransition()) back = recorder->frame;
    }
    ASSERT_GT(back, 0) << "the swing goes back to locomotion";
    // One more second, so that a late or repeated event would still get into the lists compared
    // next.
    for (int frame = 0; frame < 50; ++frame) Step();

    if (c.side == CharacterType::Survivor) {
      EXPECT_TRUE(recorder->events.empty()) << "survivors do not attack";
      continue;
    }
    // An assertion that stops the test, because the two frame numbers are read by index right
    // after it.
    ASSERT_EQ(recorder->events, (std::vector<std::string>{"HitEvent", "EndAttackEvent"}));
    // Ten frames after the start read as 0.2 s, the earliest impact accepted below.
    const float hitAt = kSkinFrame * static_cast<float>(recorder->frames[0] - start);
    const float endAt = kSkinFrame * static_cast<float>(recorder->frames[1] - start);
    EXPECT_GE(hitAt, 0.2f) << "a wind-up before the impact";
    EXPECT_LE(endAt, 0.9f) << "a quick swing";
    EXPECT_LT(hitAt, endAt);

    EXPECT_EQ(attack->calls, recorder->events) << "the handler passes both on to the attacker";
    // Low and ahead of the feet, close enough to reach a survivor standing right in front.
    const glm::vec3 hit = recorder->hitPoint;
    EXPECT_GT(hit.z, 0.6f);
    EXPECT_GT(hit.y, 0.0f);
    EXPECT_LT(hit.y, 0.8f);
    // The hit point may miss a spot 1.3 m ahead and 0.5 m up by the hit radius plus 0.4 m. With a
    // radius of 0.5 the limit would be 0.9 m.
    EXPECT_LT(glm::distance(hit, glm::vec3(0.0f, 0.5f, 1.3f)), skin.Weapon->HitRadius + 0.4f);
  }
}

TEST_F(SkinContentTest, SpeedTurnsTheIdleIntoARunAndWinAndHitPlayTheirStates) {
  for (const SkinCase& c : kSkins) {
    SCOPED_TRACE(c.key);
    Skin& skin = Wear(c);
    AnimatorController& driver = *skin.AnimatorController;
    engine::Animator& animator = *driver.Animator();
    const engine::Transform& leg = *skin.transform().Find("Body/LegL");
    const engine::Transform& body = *skin.transform().Find("Body");

    // Standing: the legs stay put. Running: they swing.
    auto widestStride = [&](float speed, int frames) {
      driver.SetSpeed(speed);
      float widest = 0.0f;
      for (int frame = 0; frame < frames; ++frame) {
        Step();
        widest = std::max(widest, TurnDegrees(leg));
      }
      return widest;
    };
    // Some turn is allowed, as the driver raises a speed of 0 to its small minimum and a trace of
    // the run stays blended in. The 100 frames cover 2 s of idling.
    EXPECT_LT(widestStride(0.0f, 100), 5.0f);
    EXPECT_GT(widestStride(1.0f, 50), 25.0f);
    driver.SetSpeed(0.0f);

    // The simpler driver's flinch comes back by itself.
    animator.SetTrigger("hit");
    Step();
    EXPECT_TRUE(animator.IsInState("Hit") || animator.nextStateName() == "Hit");
    // 0.8 s for the flinch to end and fade out with nothing else asking for it.
    for (int frame = 0; frame < 40; ++frame) Step();
    EXPECT_TRUE(animator.IsInState("Locomotion"));

    // The celebration jumps, and loops for as long as the level lasts.
    driver.Win();
    for (int frame = 0; frame < 10; ++frame) Step();  // past the fade in
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    // These 3.5 s, with the fade before them, must hold more than two rounds of the clip, so at
    // normal speed it has to be shorter than about 1.85 s. The state is checked in every frame,
    // since a brief exit and return would not show at the end.
    for (int frame = 0; frame < 175; ++frame) {
      Step();
      ASSERT_TRUE(animator.IsInState("Win")) << "frame " << frame;
      lowest = std::min(lowest, body.position().y);
      highest = std::max(highest, body.position().y);
    }
    // Normalized time goes up by 1 for each round of a looping clip, so a value above 2 means it
    // has played through at least twice.
    EXPECT_GT(animator.normalizedTime(), 2.0f);
    EXPECT_GT(highest - lowest, 0.1f);
    EXPECT_TRUE(recorder->events.empty()) << "only the attack raises events";
  }
}

}  // namespace
}  // namespace stonewall::charactertest
