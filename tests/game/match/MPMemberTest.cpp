/*
 * Puts nickname badges through loading, popping in, shrinking and being shown again, by ticking a
 * real engine in fixed steps and reading the badge's objects between ticks. The fixture builds the
 * engine, a scene, the resource provider and the catalogue; a badge is then spawned from the
 * template, initialised from the catalogue and told to enable or disable. The random seed is set
 * before any badge exists, so the draws repeat from run to run. Timing checks count whole frames,
 * so they depend on the frame length and on the quarter second that growing and shrinking take.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>

#include "game/data/MPDataProvider.h"
#include "game/flow/ResourceProvider.h"
#include "game/match/ColorContainer.h"
#include "game/match/MPMember.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stonewall {
namespace {

// Copies of the game's own badge template (content/Prefabs/UI/MPMember), filled
// from the game's own nickname list and flags, in frames of 0.05 s.
class MPMemberTest : public ::testing::Test {
 protected:
  // Five of these frames make the 0.25 s of growing or shrinking: after four (0.2 s) the scale is
  // still partial, after the fifth it has reached its end value.
  static constexpr float kFrame = 0.05f;
  static constexpr const char* kTemplatePath = "Prefabs/UI/MPMember";

  MPMemberTest() : scene(engine.scenes().CreateScene("Level")) {
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    // Fixed so that load times repeat. A different seed, or an extra draw before
    // EnableWithLoading, can give a time too short for the tests that need to see the indicator.
    engine::Random::InitState(20240611);
    catalogue = std::make_unique<MPDataProvider>(resources);
    // Time::deltaTime holds a real frame from here on, as it does in a match.
    Frame();
  }

  // The badge comes back initialised, with its name and flag already drawn, but hidden until one
  // of the enable calls.
  MPMember& Spawn() {
    MPMember* member = resources.GetResourceInstance<MPMember>(kTemplatePath);
    EXPECT_NE(member, nullptr) << "no MPMember on the root of " << kTemplatePath;
    member->Initialize(*catalogue);
    return *member;
  }
  // A badge that has popped in and finished growing.
  MPMember& Shown() {
    MPMember& member = Spawn();
    member.EnableWithLoading(0.0f, true);
    // A zero load time shows the badge inside the call, so these 0.3 s cover the 0.25 s of growing
    // with one frame to spare.
    Frames(6);
    return member;
  }

  void Frame() { engine.Tick(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Reads x alone, so a check made through it says nothing about y and z.
  static float Scale(const engine::GameObject& object) { return object.transform().localScale().x; }

  // Must stay above scene: members are built in the order they are declared, and scene is created
  // from the engine.
  engine::Engine engine;
  engine::Scene& scene;
  ResourceProvider resources;
  // Made in the constructor body, not in the initialiser list, so that the content root and the
  // seed are set first.
  std::unique_ptr<MPDataProvider> catalogue;
};

TEST_F(MPMemberTest, ColoursAreTheFixedOnes) {
  struct Case {
    const char* name;
    glm::vec4 actual;
    glm::vec4 expected;
  };
  const Case cases[] = {
      {"WhiteWithAlpha", ColorContainer::WhiteWithAlpha, {1.0f, 1.0f, 1.0f, 1.0f}},
      {"EnemyNickname", ColorContainer::EnemyNickname, {1.0f, 0.18f, 0.31f, 1.0f}},
      {"NonEnemyNickname", ColorContainer::NonEnemyNickname, {0.26f, 0.96f, 0.64f, 1.0f}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(MPMemberTest, TemplateIsWiredAndStartsHidden) {
  MPMember& member = Spawn();
  ASSERT_NE(member.Container(), nullptr);
  ASSERT_NE(member.Loading(), nullptr);
  ASSERT_NE(member.NameText(), nullptr);
  ASSERT_NE(member.FlagImage(), nullptr);
  EXPECT_FALSE(member.Container()->activeSelf());
  EXPECT_FALSE(member.Loading()->activeSelf());
  // The label must not catch the presses meant for the joystick under it.
  EXPECT_FALSE(member.NameText()->raycastTarget);
  EXPECT_FALSE(member.FlagImage()->raycastTarget);
}

TEST_F(MPMemberTest, EveryBotDrawsItsOwnNameAndFlagFromTheCatalogues) {
  const auto& names = catalogue->Names().names;
  const auto& flags = catalogue->FlagSprites();
  std::set<std::string> seenNames;
  // Sprites are told apart by address, so badges sharing one sprite add a single entry.
  std::set<const engine::Sprite*> seenFlags;
  for (int i = 0; i < 40; ++i) {
    MPMember& member = Spawn();
    const std::string& name = member.NameText()->text;
    const auto& flag = member.FlagImage()->sprite;
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    ASSERT_NE(flag, nullptr);
    EXPECT_NE(std::find(flags.begin(), flags.end(), flag), flags.end());
    seenNames.insert(name);
    seenFlags.insert(flag.get());
  }
  // Repeats are allowed, since badges may draw the same entry. The 40 badges must still yield at
  // least 21 names and 16 flags, which a draw stuck on a few entries would not.
  EXPECT_GT(seenNames.size(), 20u);
  EXPECT_GT(seenFlags.size(), 15u);
}

TEST_F(MPMemberTest, NicknameTakesTheColourOfThePlayersSide) {
  struct Case {
    bool isEnemy;
    glm::vec4 colour;
  };
  const Case cases[] = {{true, ColorContainer::EnemyNickname}, {false, ColorContainer::NonEnemyNickname}};
  for (const Case& c : cases) {
    MPMember& member = Spawn();
    // No frame runs before the check, so the colour has to be set within the call, even if the
    // badge is still loading.
    member.EnableWithLoading(2.0f, c.isEnemy);
    EXPECT_EQ(member.NameText()->color, c.colour) << "isEnemy " << c.isEnemy;
  }
}

TEST_F(MPMemberTest, LoadingIndicatorShowsUntilTheDrawnTimeThenTheBadgePopsIn) {
  MPMember& member = Spawn();
  member.EnableWithLoading(2.0f, true);
  const float loadTime = member.LoadTime();
  ASSERT_GT(loadTime, kFrame) << "pick another seed: this one draws an instant badge";
  ASSERT_LE(loadTime, 2.0f);

  float elapsed = 0.0f;  // game time since EnableWithLoading, counting the frame it ran in
  float shownAt = -1.0f;
  // 60 frames are 3 s, beyond the longest load time of 2 s. If the badge never appears, shownAt
  // stays at -1 and the lower bound below fails.
  for (int frame = 0; frame < 60 && shownAt < 0.0f; ++frame) {
    EXPECT_TRUE(member.Loading()->activeSelf()) << "at " << elapsed << " s";
    EXPECT_FALSE(member.Container()->activeSelf()) << "at " << elapsed << " s";
    Frame();
    elapsed += kFrame;
    if (member.Container()->activeSelf()) shownAt = elapsed;
  }
  // The frame of the call counts too: the badge appears in the first frame by
  // which the frame times add up to the loading time.
  EXPECT_GE(shownAt, loadTime - 1e-4f);
  // With a load time of 0.52 s the sums reach 0.50 and then 0.55, so the badge appears at 0.55,
  // less than one frame late. The 1e-4 absorbs rounding in the float sum.
  EXPECT_LT(shownAt, loadTime + kFrame + 1e-4f);
  EXPECT_FALSE(member.Loading()->activeSelf());
  EXPECT_EQ(Scale(*member.Container()), 0.0f) << "it grows from nothing";
  Frames(4);
  EXPECT_GT(Scale(*member.Container()), 0.0f);
  EXPECT_LT(Scale(*member.Container()), 1.0f);
  Frame();  // 0.25 s of growing
  EXPECT_FLOAT_EQ(Scale(*member.Container()), 1.0f);
  EXPECT_TRUE(member.Container()->activeSelf());
}

TEST_F(MPMemberTest, ZeroLoadTimeShowsTheBadgeInsideTheCall) {
  MPMember& member = Spawn();
  // The checks follow with no frame between, so showing the badge on the next tick would be too
  // late.
  member.EnableWithLoading(0.0f, false);
  EXPECT_EQ(member.LoadTime(), 0.0f);
  EXPECT_TRUE(member.Container()->activeSelf());
  EXPECT_FALSE(member.Loading()->activeSelf());
}

TEST_F(MPMemberTest, LoadTimesSpreadEvenlyOverTheMatchmaking) {
  MPMember& member = Spawn();
  constexpr int kDraws = 800;
  std::array<int, 4> quarters{};
  for (int i = 0; i < kDraws; ++i) {
    // Each call draws a new load time for the same badge, and no frame needs to run between draws.
    member.EnableWithLoading(2.0f, true);
    const float t = member.LoadTime();
    ASSERT_GE(t, 0.0f);
    ASSERT_LE(t, 2.0f);
    // 1.3 s gives 2, the third quarter. Exactly 2.0 s would give 4, past the end of the array, so
    // it is clamped to 3.
    ++quarters[static_cast<std::size_t>(std::min(3, static_cast<int>(t / 0.5f)))];
  }
  for (int q = 0; q < 4; ++q) {
    // An even spread puts 200 draws in each quarter; 141 to 259 pass. The standard deviation is
    // about 12, so chance alone hardly ever leaves that band.
    EXPECT_GT(quarters[q], kDraws / 4 - 60) << "quarter " << q;
    EXPECT_LT(quarters[q], kDraws / 4 + 60) << "quarter " << q;
  }
}

TEST_F(MPMemberTest, DisableShrinksTheBadgeAwayInAQuarterSecond) {
  MPMember& member = Shown();
  member.Disable();
  Frames(4);
  // The container stays active while it shrinks and is switched off only once the scale reaches
  // zero.
  EXPECT_TRUE(member.Container()->activeSelf());
  EXPECT_GT(Scale(*member.Container()), 0.0f);
  EXPECT_LT(Scale(*member.Container()), 1.0f);
  Frame();
  EXPECT_FALSE(member.Container()->activeSelf());
  EXPECT_EQ(Scale(*member.Container()), 0.0f);
}

TEST_F(MPMemberTest, BadgeShownAgainDuringItsShrinkStaysShown) {
  MPMember& member = Shown();
  member.Disable();
  Frames(2);
  member.Enable();
  // The shrink had 0.15 s left when Enable was called. Waiting 0.5 s goes well past that, so a
  // shrink still running would have hidden the badge by now.
  Frames(10);
  EXPECT_TRUE(member.Container()->activeSelf());
  EXPECT_FLOAT_EQ(Scale(*member.Container()), 1.0f);
}

TEST_F(MPMemberTest, BadgeDisabledWhileLoadingNeverAppears) {
  MPMember& member = Spawn();
  member.EnableWithLoading(2.0f, false);
  ASSERT_GT(member.LoadTime(), kFrame);
  Frame();
  member.Disable();
  EXPECT_FALSE(member.Loading()->activeSelf());
  // 2.5 s is longer than any load time drawn from 2 s, so a pending appearance would have fired by
  // now.
  Frames(50);
  EXPECT_FALSE(member.Container()->activeSelf());
  EXPECT_FALSE(member.Loading()->activeSelf());
}

// The label must stay legible on the portrait phone screen from the distance the
// following camera keeps (about 15 units), and hold the longest nickname.
TEST_F(MPMemberTest, LabelIsLegibleHoldsEveryNameAndReadsFlagFirst) {
  engine::Screen::width = 540;
  engine::Screen::height = 960;
  MPMember& member = Spawn();
  engine::Text& label = *member.NameText();
  const engine::RectTransform* rect = label.gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const float width = rect->rect().width;
  for (const std::string& name : catalogue->Names().names) {
    label.text = name;
    EXPECT_LE(label.preferredWidth(), width) << name;
  }

  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera", &scene);
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  const glm::vec3 at = label.transform().position();
  cameraObject.transform().SetPosition(at + glm::vec3(0.0f, 0.0f, -15.0f));
  // The height of one em in world units. Projecting the label's position and a point this far
  // above it gives the em's height in pixels.
  const float emWorld = label.fontSize * label.transform().lossyScale().y;
  const glm::vec3 bottom = camera.WorldToScreenPoint(at);
  const glm::vec3 top = camera.WorldToScreenPoint(at + glm::vec3(0.0f, emWorld, 0.0f));
  EXPECT_GE(top.y - bottom.y, 12.0f) << "pixels per em";

  // Shown and turned to the camera, it reads flag first, then the name, on the plate.
  member.Enable();
  Frames(6);
  glm::vec2 plate[4];
  glm::vec2 flag[4];
  glm::vec2 nickname[4];
  ASSERT_TRUE(member.Container()->transform().Find("Plate")->gameObject().GetComponent<engine::RectTransform>()
                  ->GetScreenCorners(plate));
  ASSERT_TRUE(member.FlagImage()->gameObject().GetComponent<engine::RectTransform>()->GetScreenCorners(flag));
  ASSERT_TRUE(rect->GetScreenCorners(nickname));
  // Corner 0 is the lower left and corner 2 the upper right. The three x checks run from the
  // plate's left edge to its right, so a mirrored badge fails them.
  EXPECT_LT(plate[0].x, flag[0].x);
  EXPECT_LT(flag[2].x, nickname[0].x);
  EXPECT_LT(nickname[2].x, plate[2].x);
  EXPECT_LT(plate[0].y, plate[2].y) << "upright";
}

}  // namespace
}  // namespace stonewall
