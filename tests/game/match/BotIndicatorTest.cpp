/*
 * Checks the arrows that point from the screen border to bots out of view. A test puts bots in the
 * world, lets IndicatorService or a helper create their indicators, advances the engine in fixed
 * frames and reads visibility, position, turn and scale. Moving a bot across the border or firing
 * its death event starts the show and hide tweens, whose progress is read frame by frame. The last
 * test draws a real frame and compares pixels at the expected places.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/characters/KillerBot.h"
#include "game/characters/SurvivorBot.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/ResourceProvider.h"
#include "game/match/BotIndicator.h"
#include "game/match/BotIndicatorWithPicture.h"
#include "game/match/IndicatorService.h"
#include "platform/content/Instantiate.h"
#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFromJson.h"

namespace stonewall {
namespace {

// A 540x960 screen, a main camera at the origin looking along +Z (right is +X, up
// is +Y), and the level's indicator canvas placed as a scene instance of its
// template, in frames of 0.05 s.
class BotIndicatorTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;
  static constexpr float kWidth = 540.0f;
  static constexpr float kHeight = 960.0f;

  // The content root has to be set before the canvas template is read below, and the screen size
  // before the first frame.
  BotIndicatorTest() : scene(engine.scenes().CreateScene("Level")) {
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    engine::Screen::width = static_cast<int>(kWidth);
    engine::Screen::height = static_cast<int>(kHeight);
    engine::GameObject& main = engine::GameObject::Create("Main Camera", &scene);
    main.SetTag("MainCamera");
    camera = &main.AddComponent<engine::Camera>();
    testing::BuildSceneObjects(scene, nlohmann::json::parse(R"([
      {"template": "Prefabs/UI/IndicatorCanvas", "name": "IndicatorCanvas"}
    ])"),
                               "Scenes/Level.json");
    service = &testing::GetInScene<IndicatorService>(scene, "IndicatorCanvas");
    // One frame runs before any test body, so the tests meet a scene that has already been
    // updated.
    Frame();
  }

  KillerBot& Killer(const glm::vec3& at) { return Bot("KillerBot", at).AddComponent<KillerBot>(); }
  // A survivor also carries a damage receiver, because the death test fires the OnDead event found
  // on the same object.
  SurvivorBot& Survivor(const glm::vec3& at) {
    engine::GameObject& object = Bot("SurvivorBot", at);
    object.AddComponent<SurvivorDamageReceiver>();
    return object.AddComponent<SurvivorBot>();
  }

  // The indicator the service makes for a single bot.
  BotIndicator& IndicatorFor(IBot& bot) {
    // May be called repeatedly in one test: each call replaces the earlier indicators, which the
    // size check confirms.
    service->Initialize(resources, {&bot});
    EXPECT_EQ(service->Indicators().size(), 1u);
    return *service->Indicators().front().Get();
  }
  // A copy of the survivor indicator template with some of its fields changed, on
  // the service's canvas.
  BotIndicator& IndicatorWith(IBot& bot, const nlohmann::json& fields) {
    // The template is read as raw JSON so that single fields can be overridden before it is turned
    // into objects.
    std::ifstream file(std::string(STONEWALL_SOURCE_CONTENT_DIR) + "/" + IndicatorService::_botIndicatorSurvivorPath +
                       ".json");
    nlohmann::json document = nlohmann::json::parse(file);
    for (nlohmann::json& component : document["components"]) {
      if (component["type"] == "BotIndicatorWithPicture") component["fields"].update(fields);
    }
    engine::ObjectTreeReader reader(engine::ResourceStore::Current(), "Prefabs/UI/BotIndicatorSurvivor.json");
    // The list owns the template that was read; what the canvas gets is a copy made from it.
    templates.push_back(reader.ReadTemplate(document));
    auto& indicator = *engine::Instantiate(*templates.back(), &service->transform()).GetComponent<BotIndicator>();
    // The service does not know this copy, so it is bound to its bot and canvas by hand.
    indicator.Initialize(bot, *service->Canvas());
    return indicator;
  }

  void Frame() { engine.Tick(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Rounds to whole frames: a float quotient just below 9 would otherwise be cut to 8 and end the
  // wait a frame early.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  static engine::GameObject& ContainerOf(const BotIndicator& indicator) { return *indicator.Container.Get(); }
  static float Scale(const BotIndicator& indicator) { return ContainerOf(indicator).transform().localScale().x; }
  // Where the container turns an arrow drawn pointing up: degrees from up,
  // counter-clockwise positive.
  static float ArrowAngle(const BotIndicator& indicator) {
    const glm::vec3 arrow = ContainerOf(indicator).transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The x is negated to make left positive: an arrow turned to (-1, 0) gives 90, one turned to
    // (1, 0) gives -90.
    return glm::degrees(std::atan2(-arrow.x, arrow.y));
  }

  // Order matters: scene refers into engine, so engine is built first. Members are destroyed in
  // reverse, so the templates go while the engine still exists.
  engine::Engine engine;
  engine::Scene& scene;
  ResourceProvider resources;
  engine::Camera* camera = nullptr;
  IndicatorService* service = nullptr;
  std::vector<std::unique_ptr<engine::GameObject>> templates;

 private:
  engine::GameObject& Bot(const std::string& name, const glm::vec3& at) {
    engine::GameObject& object = engine::GameObject::Create(name, &scene);
    object.transform().SetPosition(at);
    return object;
  }
};

TEST_F(BotIndicatorTest, CanvasCountsInScreenPixelsAndTemplatesStartHidden) {
  const engine::Canvas* canvas = service->Canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(&canvas->gameObject(), &service->gameObject());
  EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
  // Above every part of the match's screen (the money panel too), below the result screens.
  for (const char* hud : {"Prefabs/UI/Screens/GameplayScreen", "Prefabs/UI/Screens/PlayerInfoScreen"}) {
    auto* screen = resources.GetResourceInstance<engine::Canvas>(hud);
    ASSERT_NE(screen, nullptr) << hud;
    // With overlay canvases the higher sorting order is drawn on top.
    EXPECT_GT(canvas->sortingOrder, screen->sortingOrder) << hud;
  }
  for (const char* result : {"Prefabs/UI/Screens/WinScreen", "Prefabs/UI/Screens/GameOverScreen"}) {
    auto* screen = resources.GetResourceInstance<engine::Canvas>(result);
    ASSERT_NE(screen, nullptr) << result;
    EXPECT_LT(canvas->sortingOrder, screen->sortingOrder) << result;
  }
  // The placement writes pixels: a scaler would stretch every position it sets.
  EXPECT_EQ(service->gameObject().GetComponent<engine::CanvasScaler>(), nullptr);
  // With a factor of 1, one canvas unit is one screen pixel, which the position checks below rely
  // on.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);

  for (const char* path : {IndicatorService::_botIndicatorSurvivorPath, IndicatorService::_botIndicatorKillerPath}) {
    auto* indicator = resources.GetResourceInstance<BotIndicatorWithPicture>(path);
    ASSERT_NE(indicator, nullptr) << path;
    ASSERT_NE(indicator->RectTransform(), nullptr) << path;
    ASSERT_NE(indicator->PictureTransform(), nullptr) << path;
    ASSERT_NE(indicator->Container.Get(), nullptr) << path;
    // Anchors in the centre make anchoredPosition an offset from the middle of the canvas.
    EXPECT_EQ(indicator->RectTransform()->anchorMin(), glm::vec2(0.5f)) << path;
    EXPECT_EQ(indicator->RectTransform()->anchorMax(), glm::vec2(0.5f)) << path;
    // The container starts switched off and at scale 0, so a new indicator cannot flash up before
    // its show tween begins.
    EXPECT_FALSE(indicator->Container->activeSelf()) << path;
    EXPECT_EQ(indicator->Container->transform().localScale(), glm::vec3(0.0f)) << path;
    EXPECT_FALSE(indicator->IsVisible()) << path;
  }
}

TEST_F(BotIndicatorTest, ServiceMakesOneIndicatorPerBotFromTheTemplateOfItsSide) {
  KillerBot& killer = Killer({0.0f, 0.0f, 10.0f});
  SurvivorBot& survivor = Survivor({1.0f, 0.0f, 10.0f});
  // The survivor is passed first, and the indicators must come out in the order of the bots, each
  // from its own side's template.
  service->Initialize(resources, {&survivor, &killer});

  const auto& indicators = service->Indicators();
  ASSERT_EQ(indicators.size(), 2u);
  const IBot* bots[] = {&survivor, &killer};
  const char* names[] = {"BotIndicatorSurvivor", "BotIndicatorKiller"};
  for (std::size_t i = 0; i < 2; ++i) {
    const BotIndicator* indicator = indicators[i].Get();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->gameObject().name(), names[i]);
    EXPECT_EQ(indicator->Bot(), bots[i]);
    EXPECT_EQ(indicator->transform().parent(), &service->transform());
  }
}

TEST_F(BotIndicatorTest, PlacesTheIndicatorOnTheBorderTowardsTheBot) {
  struct Case {
    const char* name;
    glm::vec3 bot;
    bool visible;
    glm::vec2 position;  // from the canvas centre
    float angle;
  };
  // Half the screen less the 64-pixel padding: 206 across, 416 up and down.
  const Case cases[] = {
      {"well inside", {1.0f, -2.0f, 10.0f}, false, {}, 0.0f},
      {"behind, on the line through the centre", {0.0f, 0.0f, -10.0f}, true, {0.0f, 0.0f}, 0.0f},
      {"behind and to the left", {-5.0f, 0.0f, -10.0f}, true, {-206.0f, 0.0f}, 90.0f},
      {"off the right edge, level with the centre", {20.0f, 0.0f, 10.0f}, true, {206.0f, 0.0f}, -90.0f},
      {"above the top edge, over the centre", {0.0f, 20.0f, 10.0f}, true, {0.0f, 416.0f}, 0.0f},
      {"below the bottom edge", {0.0f, -20.0f, 10.0f}, true, {0.0f, -416.0f}, 180.0f},
      {"beyond the top right corner", {20.0f, 20.0f, 10.0f}, true, {206.0f, 416.0f}, -26.345f},
  };
  // The arrow follows the clamped position, not the bot itself: in the corner case the bot lies at
  // 45 degrees, but the indicator sits at (206, 416), and atan(206 / 416) is 26.345 degrees,
  // negative because it turns clockwise.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotIndicator& indicator = IndicatorFor(Killer(c.bot));
    auto& pictured = dynamic_cast<BotIndicatorWithPicture&>(indicator);
    Frame();
    EXPECT_EQ(indicator.IsVisible(), c.visible);
    EXPECT_EQ(ContainerOf(indicator).activeSelf(), c.visible);
    // Position and angle mean nothing while the indicator is hidden.
    if (!c.visible) continue;
    const glm::vec2 position = indicator.RectTransform()->anchoredPosition();
    EXPECT_NEAR(position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(position.y, c.position.y, 1e-3f);
    // Straight down may read +180 or -180: compare the turns.
    EXPECT_NEAR(std::remainder(ArrowAngle(indicator) - c.angle, 360.0f), 0.0f, 1e-2f);
    // The picture stays upright on the screen however the arrow turns.
    const glm::quat picture = pictured.PictureTransform()->transform().rotation();
    // A w of 1 means no rotation. The absolute value is taken because a quaternion and its
    // negative describe the same turn.
    EXPECT_NEAR(std::abs(picture.w), 1.0f, 1e-5f);
  }
}

// The indicator's whole drawing (the picture and the arrow beyond it, however it
// turns) inside the screen, on the new border after every size change.
TEST_F(BotIndicatorTest, AfterASizeChangeTheIndicatorSitsOnTheNewBorderInsideTheScreen) {
  // The bots stand far enough out to be off screen in every size tried below.
  KillerBot& right = Killer({30.0f, 0.0f, 10.0f});
  KillerBot& top = Killer({0.0f, 30.0f, 10.0f});
  KillerBot& corner = Killer({-30.0f, -30.0f, 10.0f});
  service->Initialize(resources, {&right, &top, &corner});
  const auto& indicators = service->Indicators();
  ASSERT_EQ(indicators.size(), 3u);
  const struct {
    int width, height;
  } screens[] = {{540, 960}, {960, 540}, {1080, 2160}, {400, 400}};
  for (const auto& size : screens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    engine::Screen::width = size.width;
    engine::Screen::height = size.height;
    // A single frame must be enough to move the indicators to the new border.
    Frame();
    const glm::vec2 half(size.width * 0.5f, size.height * 0.5f);
    // Half the size less the padding of 64. At 960x540 that gives (416, 0), (0, 206) and (-416,
    // -206).
    const glm::vec2 expected[] = {{half.x - 64.0f, 0.0f}, {0.0f, half.y - 64.0f}, {64.0f - half.x, 64.0f - half.y}};
    for (std::size_t i = 0; i < 3; ++i) {
      const BotIndicator& indicator = *indicators[i].Get();
      ASSERT_TRUE(indicator.IsVisible());
      const glm::vec2 position = indicator.RectTransform()->anchoredPosition();
      EXPECT_NEAR(position.x, expected[i].x, 1e-3f) << i;
      EXPECT_NEAR(position.y, expected[i].y, 1e-3f) << i;
      // The arrow's far end is the farthest any part reaches from the centre.
      const auto* arrow = ContainerOf(indicator).transform().Find("Arrow");
      ASSERT_NE(arrow, nullptr);
      const auto* arrowRect = arrow->gameObject().GetComponent<engine::RectTransform>();
      // Distance from the container's centre to the arrow's tip. It is used in every direction, as
      // a circle, so the check holds for any turn.
      const float reach = arrowRect->anchoredPosition().y + arrowRect->sizeDelta().y * 0.5f;
      const glm::vec2 screenPoint = position + half;
      // The smaller coordinate is compared with the reach, which covers the left and bottom edges
      // at once; the next two lines cover right and top.
      EXPECT_GE(std::min(screenPoint.x, screenPoint.y), reach) << i;
      EXPECT_LE(screenPoint.x + reach, static_cast<float>(size.width)) << i;
      EXPECT_LE(screenPoint.y + reach, static_cast<float>(size.height)) << i;
    }
  }
  // The screen size is static and outlives the fixture, so the usual one is put back.
  engine::Screen::width = static_cast<int>(kWidth);
  engine::Screen::height = static_cast<int>(kHeight);
}

TEST_F(BotIndicatorTest, ABotExactlyOnThePaddingCountsAsOffScreenAndIsClampedThere) {
  // A bot near the left edge, at the middle height; the padding is set to where it
  // lands, and then to one step less, which puts it strictly inside.
  KillerBot& bot = Killer(camera->ScreenToWorldPoint({50.0f, kHeight * 0.5f, 10.0f}));
  // Measured back from the world position instead of taken as 50, because the test needs the exact
  // float that the projection gives.
  const float x = camera->WorldToScreenPoint(bot.transform().position()).x;
  BotIndicator& onPadding = IndicatorWith(bot, {{"_paddingX", x}});
  // nextafter gives the closest float below x, the smallest change that leaves the bot strictly
  // inside.
  BotIndicator& insidePadding = IndicatorWith(bot, {{"_paddingX", std::nextafter(x, 0.0f)}});
  Frame();

  EXPECT_TRUE(onPadding.IsVisible());
  // The clamped place is the padding itself, measured from the centre: about 50 - 270 = -220.
  EXPECT_FLOAT_EQ(onPadding.RectTransform()->anchoredPosition().x, x - kWidth * 0.5f);
  EXPECT_NEAR(ArrowAngle(onPadding), 90.0f, 1e-2f);
  EXPECT_FALSE(insidePadding.IsVisible());
  EXPECT_FALSE(ContainerOf(insidePadding).activeSelf());
}

TEST_F(BotIndicatorTest, ComingBackDuringTheShowTweenShrinksFromWhereItWas) {
  KillerBot& bot = Killer({20.0f, 0.0f, 10.0f});
  BotIndicator& indicator = IndicatorFor(bot);
  // Four frames in, the show tween is still running, so the scale is between 0 and 1.
  Seconds(0.2f);
  ASSERT_TRUE(indicator.IsVisible());
  const float grown = Scale(indicator);
  ASSERT_GT(grown, 0.0f);
  ASSERT_LT(grown, 1.0f);

  bot.transform().SetPosition({0.0f, 0.0f, 10.0f});
  Frame();
  EXPECT_FALSE(indicator.IsVisible());
  // The show tween is gone: the scale only falls from here, and never reaches 1.
  float previous = Scale(indicator);
  EXPECT_LE(previous, grown + 1e-6f);
  // With the frame above, the loop reaches 0.45 s after the return. The container has to stay
  // active throughout, since switching it off early would cut the shrinking short.
  for (int i = 0; i < 8; ++i) {
    Frame();
    EXPECT_LE(Scale(indicator), previous + 1e-6f);
    EXPECT_TRUE(ContainerOf(indicator).activeSelf());
    previous = Scale(indicator);
  }
  // Two more frames pass the half second, when the scale is 0 and the container is switched off.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(Scale(indicator), 0.0f);
  EXPECT_FALSE(ContainerOf(indicator).activeSelf());
}

TEST_F(BotIndicatorTest, LeavingAgainDuringTheHideTweenGrowsBackWithoutEverHiding) {
  KillerBot& bot = Killer({20.0f, 0.0f, 10.0f});
  BotIndicator& indicator = IndicatorFor(bot);
  // Longer than the show tween, so the indicator is at full size before the bot comes back.
  Seconds(0.6f);
  ASSERT_FLOAT_EQ(Scale(indicator), 1.0f);

  bot.transform().SetPosition({0.0f, 0.0f, 10.0f});
  Seconds(0.2f);
  const float shrunk = Scale(indicator);
  ASSERT_GT(shrunk, 0.0f);
  ASSERT_LT(shrunk, 1.0f);

  bot.transform().SetPosition({-20.0f, 0.0f, 10.0f});
  float previous = shrunk;
  // Past the moment the hide tween would have ended and switched the container off.
  for (int i = 0; i < 12; ++i) {
    Frame();
    EXPECT_TRUE(indicator.IsVisible());
    EXPECT_TRUE(ContainerOf(indicator).activeSelf());
    EXPECT_GE(Scale(indicator), previous - 1e-6f);
    previous = Scale(indicator);
  }
  EXPECT_FLOAT_EQ(Scale(indicator), 1.0f);
  // It left on the right and went out again on the left, so the position must have followed to the
  // other border.
  EXPECT_NEAR(indicator.RectTransform()->anchoredPosition().x, -206.0f, 1e-3f);
}

TEST_F(BotIndicatorTest, ASurvivorDyingOffScreenShrinksAwayInHalfASecondAndNeverReturns) {
  SurvivorBot& bot = Survivor({0.0f, 20.0f, 10.0f});
  BotIndicator& indicator = IndicatorFor(bot);
  Seconds(0.6f);
  ASSERT_FLOAT_EQ(Scale(indicator), 1.0f);

  // The event is raised directly, without any damage. The lines below run before the next frame,
  // so the indicator has to react inside the call.
  bot.gameObject().GetComponent<SurvivorDamageReceiver>()->OnDead.Invoke();
  EXPECT_FALSE(indicator.IsVisible());
  // The component is switched off at once, yet the scale goes on shrinking over the next half
  // second.
  EXPECT_FALSE(indicator.enabled());
  Seconds(0.45f);
  // Nine frames after death the container is still shown; the tenth completes the half second and
  // hides it.
  EXPECT_TRUE(ContainerOf(indicator).activeSelf());
  EXPECT_GT(Scale(indicator), 0.0f);
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(Scale(indicator), 0.0f);
  EXPECT_FALSE(ContainerOf(indicator).activeSelf());

  // Off screen elsewhere, behind, back on screen and out again: it stays hidden.
  for (const glm::vec3 at : {glm::vec3(20.0f, 0.0f, 10.0f), glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f, 0.0f, 10.0f),
                             glm::vec3(-20.0f, 0.0f, 10.0f)}) {
    // Each place is held for 0.3 s, time enough for a wrongly started show tween to become
    // visible.
    bot.transform().SetPosition(at);
    Seconds(0.3f);
    EXPECT_FALSE(indicator.IsVisible());
    EXPECT_FALSE(ContainerOf(indicator).activeSelf());
  }
}

// Drawn offscreen at the game's window size; INDICATOR_SCREENSHOT names a PNG to keep.
TEST_F(BotIndicatorTest, DrawsThePicturesOnTheBorderAndNothingForABotOnScreen) {
  // The last argument 0 keeps a video driver that the environment has already chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings settings;
  settings.vsync = false;
  // Without high DPI a frame pixel equals a screen unit, so the probes can use the border
  // positions directly.
  settings.highDpi = false;
  auto& renderer = engine.Module<engine::Renderer>();
  // A machine without a GL context skips this test instead of failing it.
  if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
  KillerBot& right = Killer({20.0f, 0.0f, 10.0f});
  SurvivorBot& behindLeft = Survivor({-5.0f, 0.0f, -10.0f});
  SurvivorBot& aboveRight = Survivor({3.0f, 20.0f, 10.0f});
  SurvivorBot& belowLeft = Survivor({-2.0f, -20.0f, 10.0f});
  // The control case: its place on the screen must show plain background.
  KillerBot& onScreen = Killer({0.0f, 0.0f, 10.0f});
  service->Initialize(resources, {&right, &behindLeft, &aboveRight, &belowLeft, &onScreen});
  // The pictures have to be at full size before the frame is read.
  Seconds(0.6f);
  engine::FramePixels frame;
  ASSERT_TRUE(renderer.ReadFrame(frame));
  if (const char* path = std::getenv("INDICATOR_SCREENSHOT")) {
    EXPECT_TRUE(renderer.SaveScreenshot(path));
  }
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);

  // The middle of each picture is its face, in the face's tint; rows count from the top.
  const auto tint = [](float r, float g, float b) { return glm::vec3(r, g, b) * 255.0f; };
  const glm::vec3 killerFace = tint(0.93f, 0.92f, 0.95f);
  const glm::vec3 survivorFace = tint(1.0f, 0.85f, 0.42f);
  const glm::vec3 sky = glm::vec3(camera->backgroundColor) * 255.0f;
  // Below the screen, a little left of the middle: its x is kept, its y clamped.
  const int belowX = static_cast<int>(std::lround(camera->WorldToScreenPoint(belowLeft.transform().position()).x));
  struct Probe {
    const char* name;
    int x, y;
    glm::vec3 colour;
  };
  // The centre is (270, 480), so the borders lie at 270 + 206 = 476 and 270 - 206 = 64 across.
  // Rows count downwards, so the top border is 480 - 416 = 64 and the bottom one 480 + 416 = 896.
  const Probe probes[] = {
      {"killer off the right edge", 476, 480, killerFace},
      {"survivor behind and to the left", 64, 480, survivorFace},
      {"survivor above, in the top right corner", 476, 64, survivorFace},
      {"survivor below, at the bottom", belowX, 896, survivorFace},
      {"killer on screen: no indicator", 270, 480, sky},
  };
  for (const Probe& probe : probes) {
    // The distance is taken over the three channels on a 0 to 255 scale; 12 leaves room for small
    // drawing differences but still tells the faces and the background apart.
    EXPECT_LE(glm::length(glm::vec3(frame.At(probe.x, probe.y)) - probe.colour), 12.0f) << probe.name;
  }
}

}  // namespace
}  // namespace stonewall
