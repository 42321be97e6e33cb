// Draws the pictures of the off-screen indicators as white RGBA PNGs that the UI
// tints: the arrow (pointing up, as the indicator expects), the round picture's
// backdrop disc and rim, and the two faces (a friendly survivor, an angry killer
// mask) whose eyes and mouths are cut out so that the backdrop shows through.
// Drawn at twice the size they are shown at. Edges are supersampled.
//
// Usage: make_indicator_sprites OUTDIR
//   (writes Arrow.png, Disc.png, Ring.png, SurvivorFace.png and KillerFace.png)

#include <cmath>
#include <utility>
#include <vector>

#include "OutputDir.h"
#include "SpriteDraw.h"

namespace {

constexpr int kRound = 128;         // the round pictures
constexpr double kFaceRadius = 50;  // inside the rim, which starts at 54

sprite::Shape Ellipse(double rx, double ry, double cx, double cy) {
  return [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0 ? 1.0 : 0.0;
  };
}

// A round face with big oval eyes and a smile.
sprite::Shape SurvivorFace() {
  const sprite::Shape smile = [](double x, double y) {
    const double r = std::hypot(x, y - 2.0);
    return r >= 23.0 && r <= 30.0 && y > 16.0 ? 1.0 : 0.0;
  };
  const sprite::Shape features = sprite::Union({Ellipse(7.5, 11.0, -17.0, -10.0), Ellipse(7.5, 11.0, 17.0, -10.0), smile});
  return sprite::Subtract(sprite::Disc(kFaceRadius), features);
}

// A mask with slanted, frowning eye slits and a jagged grin.
sprite::Shape KillerFace() {
  const sprite::Shape leftEye = sprite::Polygon({{-33, -18}, {-7, -6}, {-9, 3}, {-30, -3}});
  const sprite::Shape rightEye = sprite::Polygon({{33, -18}, {7, -6}, {9, 3}, {30, -3}});
  // Five big teeth, hanging from the top of the grin and standing on its bottom in turn.
  const auto top = [](double x) { return 13.0 + 0.010 * x * x; };
  const auto bottom = [](double x) { return 31.0 + 0.004 * x * x; };
  std::vector<sprite::Shape> teeth;
  for (int i = -2; i <= 2; ++i) {
    const double x = i * 12.0;
    if (i % 2 == 0) {
      teeth.push_back(sprite::Polygon({{x - 6.5, top(x) - 2}, {x + 6.5, top(x) - 2}, {x, top(x) + 11}}));
    } else {
      teeth.push_back(sprite::Polygon({{x - 6.5, bottom(x) + 2}, {x + 6.5, bottom(x) + 2}, {x, bottom(x) - 11}}));
    }
  }
  const sprite::Shape grin = sprite::Subtract(
      [top, bottom](double x, double y) { return std::abs(x) <= 31.0 && y >= top(x) && y <= bottom(x) ? 1.0 : 0.0; },
      sprite::Union(std::move(teeth)));
  return sprite::Subtract(sprite::Disc(kFaceRadius), sprite::Union({leftEye, rightEye, grin}));
}

// A broad arrowhead pointing up, its corners rounded by a stroke around it.
sprite::Shape Arrow() {
  constexpr double kRounding = 3.0;
  const double tipY = -20.0 + kRounding, baseY = 20.0 - kRounding, halfBase = 32.0 - kRounding;
  const double notchY = 10.0 - kRounding;
  std::vector<std::pair<double, double>> corners = {{0, tipY}, {halfBase, baseY}, {0, notchY}, {-halfBase, baseY}};
  std::vector<sprite::Shape> parts = {sprite::Polygon(corners)};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto [x0, y0] = corners[i];
    const auto [x1, y1] = corners[(i + 1) % corners.size()];
    parts.push_back(sprite::Stroke(x0, y0, x1, y1, kRounding));
  }
  return sprite::Union(std::move(parts));
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  if (auto failed = OpenOutputDir(argc, argv, out)) return *failed;

  const bool ok = sprite::WritePng(out / "Arrow.png", sprite::Draw(64, 40, Arrow())) &&
                  sprite::WritePng(out / "Disc.png", sprite::Draw(kRound, kRound, sprite::Disc(62.0))) &&
                  sprite::WritePng(out / "Ring.png", sprite::Draw(kRound, kRound, sprite::Ring(53.0, 62.0))) &&
                  sprite::WritePng(out / "SurvivorFace.png", sprite::Draw(kRound, kRound, SurvivorFace())) &&
                  sprite::WritePng(out / "KillerFace.png", sprite::Draw(kRound, kRound, KillerFace()));
  return ok ? 0 : 1;
}
