#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/match/LabelClearance.h"
#include "game/match/MPMember.h"
#include "game/support/GameHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/render/MainCameraProjection.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace stonewall::testing {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

// Where the player's own shapes show on the screen: the corners of every shape of its skin.
std::vector<glm::vec2> SkinPoints(engine::GameObject& player) {
  std::vector<glm::vec2> points;
  std::vector<engine::MeshRenderer*> shapes;
  player.GetComponentsInChildren<engine::MeshRenderer>(shapes);
  for (engine::MeshRenderer* shape : shapes) {
    if (shape->gameObject().name() == "PlaceChecker") continue;
    const glm::mat4 toWorld = shape->localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      // Corners pulled in a little: a sphere or capsule does not fill its box's corners.
      const glm::vec3 local(corner & 1 ? 0.35f : -0.35f, corner & 2 ? 0.35f : -0.35f, corner & 4 ? 0.35f : -0.35f);
      points.emplace_back(engine::MainCameraWorldToScreen(glm::vec3(toWorld * glm::vec4(local, 1.0f))));
    }
  }
  return points;
}

struct Case {
  const char* name;
  int width;
  int height;
  bool killer;
};

class LabelClearanceTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
  }
};

// The real game at level 4, the player stood in turn at six places round each
// bot while the bots wait for the start; after the follow camera has caught up, no
// badge drawn more than faintly crosses the player's character or its "YOU", and
// "YOU" sits above the character, not on it.
TEST_P(LabelClearanceTest, BadgesStayOffThePlayerAndItsLabel) {
  const Case c = GetParam();
  engine::Screen::width = c.width;
  engine::Screen::height = c.height;
  GameHarness game;
  engine::Random::InitState(3);
  engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":4,"LevelCount":4})");
  game.Start(10);
  if (c.killer) {
    game.stateMachine().Enter<InitializePlayerAsKiller>();
  } else {
    game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  }
  game.Frames(150);  // matchmaking over, the follow camera live, the badges shown
  // Nobody falls while the player walks round the bots: a survivor already marked
  // dead ignores blows, and its badge and label stay up.
  for (auto* survivor : game.engine().FindObjectsOfType<SurvivorDamageReceiver>()) survivor->SetIsDead(true);

  auto* clearance = game.engine().FindObjectOfType<LabelClearance>();
  ASSERT_NE(clearance, nullptr) << "the player's template carries it";
  engine::GameObject& player = clearance->gameObject();
  auto* body = player.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  auto* label = player.transform().Find("PlayerCanvas")->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(label, nullptr);
  ASSERT_GT(clearance->BadgeCount(), 2);

  std::vector<engine::Transform*> bots;
  for (MPMember* member : game.engine().FindObjectsOfType<MPMember>()) {
    if (member->transform().parent()) bots.push_back(member->transform().parent());
  }
  int faded = 0, lifted = 0, checked = 0;
  for (engine::Transform* botTransform : bots) {
    for (int place = 0; place < 6; ++place) {
      const glm::vec3 bot = botTransform->position();
      SCOPED_TRACE("bot at " + std::to_string(bot.x) + "," + std::to_string(bot.z) + " place " + std::to_string(place));
      const float angle = glm::radians(60.0f * place);
      const glm::vec3 at = bot + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * 1.3f;
      body->SetPosition(glm::vec3(at.x, player.transform().position().y, at.z));
      game.Frames(25);

      const engine::Rect you = label->screenRect();
      const engine::Rect guarded = clearance->GuardedRect();
      ASSERT_GT(you.width, 0.0f);
      for (const glm::vec2& point : SkinPoints(player)) {
        EXPECT_TRUE(guarded.Contains(point)) << "the guarded rectangle holds the skin: " << point.x << "," << point.y;
        EXPECT_LE(point.y, you.y + 2.0f) << "'YOU' is drawn above the character, not over it";
      }
      for (int i = 0; i < clearance->BadgeCount(); ++i) {
        const LabelClearance::BadgeView badge = clearance->Badge(i);
        if (!badge.shown) continue;
        ++checked;
        if (badge.lift > 0.0f) ++lifted;
        if (badge.alpha <= 0.2f) {
          ++faded;
          continue;
        }
        EXPECT_FALSE(Overlap(badge.rect, guarded))
            << "badge " << i << " at " << badge.rect.x << "," << badge.rect.y << " " << badge.rect.width << "x"
            << badge.rect.height << " crosses " << guarded.x << "," << guarded.y << " " << guarded.width << "x"
            << guarded.height;
      }
    }
  }
  EXPECT_GT(checked, 0);
  // Not a pass by luck: some of these places put a badge where it had to move.
  EXPECT_GT(lifted, 0);
  EXPECT_LT(faded, checked / 4) << "most badges stay readable";
}

INSTANTIATE_TEST_SUITE_P(Orientations, LabelClearanceTest,
                         ::testing::Values(Case{"PortraitKiller", 540, 960, true},
                                           Case{"PortraitSurvivor", 540, 960, false},
                                           Case{"LandscapeKiller", 960, 540, true},
                                           Case{"LandscapeSurvivor", 960, 540, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stonewall::testing
