// Draws the pictures of the match screens (the gameplay overlay and the two
// result screens) as white RGBA PNGs that the UI tints. Plates are drawn at the
// proportions the templates show them at, since the UI stretches pictures whole.
//
// Usage: make_match_sprites OUTDIR
//   MatchPanel.png   760x300   the matchmaking panel's plate
//   ResultPanel.png  880x1120  the result screens' panel
//   ButtonPill.png   600x170   the result screens' button
//   GoalRibbon.png   900x180   the goal banner: a plate with swallow tails
//   Coin.png         128x128   a coin with a rim and a bar
//   SurvivorIcon.png 128x128   a head and shoulders, beside the survivors counter
//   Hand.png         220x280   the hint's pointing hand
//   Burst.png        512x512   the star behind a compliment
//   Rays.png         512x512   light rays fading outwards, behind the win crown
//   Crown.png        256x200   the win screen's emblem
//   Skull.png        240x240   the game-over screen's emblem

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "OutputDir.h"
#include "SpriteDraw.h"

namespace {

// `shape` moved by (dx, dy) pixels.
sprite::Shape Shift(sprite::Shape shape, double dx, double dy) {
  return [shape = std::move(shape), dx, dy](double x, double y) { return shape(x - dx, y - dy); };
}

// A star of `points` points between two radii, the first point straight up.
sprite::Shape Star(int points, double inner, double outer) {
  std::vector<std::pair<double, double>> corners;
  for (int i = 0; i < points * 2; ++i) {
    const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
    const double r = i % 2 == 0 ? outer : inner;
    corners.emplace_back(r * std::cos(angle), r * std::sin(angle));
  }
  return sprite::Polygon(std::move(corners));
}

sprite::Shape GoalRibbon() {
  // The tails sit a little lower than the plate and show fainter, as if folded behind it.
  const sprite::Shape leftTail = sprite::Polygon({{-448, -40}, {-350, -40}, {-350, 82}, {-448, 82}, {-405, 21}});
  const sprite::Shape rightTail = sprite::Polygon({{448, -40}, {350, -40}, {350, 82}, {448, 82}, {405, 21}});
  return sprite::Union({sprite::Faint(sprite::Union({leftTail, rightTail}), 0.72),
                        Shift(sprite::RoundedRect(760, 150, 30), 0, -12)});
}

sprite::Shape Coin() {
  const sprite::Shape marks = sprite::Union({sprite::Ring(41, 48), sprite::Stroke(0, -20, 0, 20, 8)});
  return sprite::Subtract(sprite::Disc(60), sprite::Faint(marks, 0.45));
}

sprite::Shape SurvivorIcon() {
  const sprite::Shape shoulders = [](double x, double y) {
    return y > 8 && y < 60 && std::hypot(x, y - 66) <= 52 ? 1.0 : 0.0;
  };
  return sprite::Union({sprite::Disc(25, 0, -28), shoulders});
}

sprite::Shape Hand() {
  return sprite::Union({
      sprite::Stroke(-28, -108, -28, 20, 24),         // the pointing finger
      Shift(sprite::RoundedRect(150, 150, 48), 12, 56),  // the palm
      sprite::Disc(23, 20, -2),                       // the folded fingers' knuckles
      sprite::Disc(22, 62, 8),
      sprite::Stroke(-66, 70, -98, 18, 21),           // the thumb
      Shift(sprite::RoundedRect(120, 36, 12), 14, 124),  // the cuff
  });
}

sprite::Shape Rays() {
  constexpr int kRays = 16;
  return [](double x, double y) {
    const double r = std::hypot(x, y);
    if (r > 250 || r < 1) return 0.0;
    const double wedge = 2 * std::numbers::pi / kRays;
    const double angle = std::atan2(y, x) + std::numbers::pi;
    const bool inRay = std::fmod(angle, wedge) < wedge * 0.5;
    return inRay ? 1.0 - r / 250.0 : 0.0;
  };
}

sprite::Shape Crown() {
  const sprite::Shape body = sprite::Polygon(
      {{-110, 60}, {-118, -40}, {-60, 10}, {0, -62}, {60, 10}, {118, -40}, {110, 60}});
  return sprite::Union({body, Shift(sprite::RoundedRect(224, 34, 10), 0, 78), sprite::Disc(17, -118, -52),
                        sprite::Disc(19, 0, -74), sprite::Disc(17, 118, -52)});
}

sprite::Shape Skull() {
  const sprite::Shape head = sprite::Union({sprite::Disc(96, 0, -18), Shift(sprite::RoundedRect(120, 76, 18), 0, 72)});
  const sprite::Shape holes = sprite::Union({
      sprite::Disc(27, -40, -4),
      sprite::Disc(27, 40, -4),
      sprite::Polygon({{0, 22}, {-13, 46}, {13, 46}}),
      sprite::Stroke(-24, 82, -24, 104, 5),
      sprite::Stroke(0, 82, 0, 104, 5),
      sprite::Stroke(24, 82, 24, 104, 5),
  });
  return sprite::Subtract(head, holes);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  if (auto failed = OpenOutputDir(argc, argv, out)) return *failed;

  struct Output {
    const char* name;
    int width;
    int height;
    sprite::Shape shape;
  };
  const Output outputs[] = {
      {"MatchPanel", 760, 300, sprite::RoundedRect(756, 296, 56)},
      {"ResultPanel", 880, 1120, sprite::RoundedRect(876, 1116, 72)},
      {"ButtonPill", 600, 170, sprite::RoundedRect(596, 166, 83)},
      {"GoalRibbon", 900, 180, GoalRibbon()},
      {"Coin", 128, 128, Coin()},
      {"SurvivorIcon", 128, 128, SurvivorIcon()},
      {"Hand", 220, 280, Hand()},
      {"Burst", 512, 512, Star(14, 196, 252)},
      {"Rays", 512, 512, Rays()},
      {"Crown", 256, 200, Crown()},
      {"Skull", 240, 240, Skull()},
  };
  bool ok = true;
  for (const Output& output : outputs) {
    ok = sprite::WritePng(out / (std::string(output.name) + ".png"),
                          sprite::Draw(output.width, output.height, output.shape)) &&
         ok;
  }
  return ok ? 0 : 1;
}
