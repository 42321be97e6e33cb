// Draws the pictures of the menu screens as white RGBA PNGs that the UI tints:
// plates and panels made at the proportions they are shown at (the UI stretches
// pictures whole, so corners stay round only that way), level cells, the lock,
// the gloss, the coin, the shop bag, the unlock burst, a shade for readable
// text over the level, and the icons of the level groups. Edges are supersampled.
//
// Usage: make_screen_sprites OUTDIR

#include <cmath>
#include <string>

#include "OutputDir.h"
#include "SpriteDraw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Only the parts of `shape` inside `clip`.
sprite::Shape Intersect(sprite::Shape shape, sprite::Shape clip) {
  return [shape = std::move(shape), clip = std::move(clip)](double x, double y) { return std::min(shape(x, y), clip(x, y)); };
}

sprite::Shape Offset(sprite::Shape shape, double dx, double dy) {
  return [shape = std::move(shape), dx, dy](double x, double y) { return shape(x - dx, y - dy); };
}

// Two diagonal bands of light over the upper part of a plate, clipped to it.
sprite::Shape Gloss(double width, double height, double radius) {
  const sprite::Shape plate = sprite::RoundedRect(width, height, radius);
  return [=](double x, double y) {
    const double u = x + 0.55 * y;  // lines that fall to the right
    const double wide = std::abs(u + 0.18 * width) < 0.11 * width ? 0.42 : 0.0;
    const double thin = std::abs(u - 0.06 * width) < 0.035 * width ? 0.32 : 0.0;
    const double fade = 1.0 - SmoothStep(-0.1 * height, 0.25 * height, y);  // gone towards the bottom
    return std::max(wide, thin) * fade * plate(x, y);
  };
}

// A padlock: shackle above a body with a keyhole.
sprite::Shape Padlock(double width, double height) {
  const double bodyW = width, bodyH = height * 0.58, bodyTop = height * 0.5 - bodyH;
  const double shackleR = width * 0.3, shackleT = width * 0.11, shackleY = bodyTop + 6.0;
  const sprite::Shape body = Offset(sprite::RoundedRect(bodyW, bodyH, width * 0.14), 0.0, bodyTop + bodyH * 0.5);
  const sprite::Shape arch = [=](double x, double y) {
    if (y > shackleY) return 0.0;
    const double r = std::hypot(x, y - shackleY);
    return r >= shackleR - shackleT && r <= shackleR + shackleT ? 1.0 : 0.0;
  };
  const double legTop = shackleY, legBottom = bodyTop + 8.0;
  const sprite::Shape legs = sprite::Union({sprite::Stroke(-shackleR, legTop, -shackleR, legBottom, shackleT),
                                            sprite::Stroke(shackleR, legTop, shackleR, legBottom, shackleT)});
  const double holeY = bodyTop + bodyH * 0.42;
  const sprite::Shape keyhole = sprite::Union(
      {sprite::Disc(width * 0.09, 0.0, holeY),
       sprite::Polygon({{-width * 0.045, holeY}, {width * 0.045, holeY}, {width * 0.07, holeY + bodyH * 0.34},
                        {-width * 0.07, holeY + bodyH * 0.34}})});
  return sprite::Union({sprite::Subtract(body, keyhole), arch, legs});
}

// A five-pointed star around (cx, cy).
sprite::Shape Star(double outer, double inner, double cx = 0.0, double cy = 0.0) {
  std::vector<std::pair<double, double>> corners;
  for (int i = 0; i < 10; ++i) {
    const double angle = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    corners.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return sprite::Polygon(std::move(corners));
}

// A coin: the face with a recessed ring and a star, the recesses half see-through.
sprite::Shape Coin(double radius) {
  const sprite::Shape face = sprite::Disc(radius);
  const sprite::Shape groove = sprite::Ring(radius * 0.72, radius * 0.8);
  const sprite::Shape star = Star(radius * 0.46, radius * 0.2);
  return sprite::Subtract(face, sprite::Faint(sprite::Union({groove, star}), 0.42));
}

// A shopping bag with its handle.
sprite::Shape Bag(double size) {
  const sprite::Shape body = sprite::Polygon({{-size * 0.36, -size * 0.12},
                                              {size * 0.36, -size * 0.12},
                                              {size * 0.42, size * 0.44},
                                              {-size * 0.42, size * 0.44}});
  const double handleY = -size * 0.12;
  const sprite::Shape handle = [=](double x, double y) {
    if (y > handleY) return 0.0;
    const double r = std::hypot(x, y - handleY);
    return r >= size * 0.16 && r <= size * 0.24 ? 1.0 : 0.0;
  };
  return sprite::Union({body, handle});
}

// Light rays thinning outwards around a soft core: the flash of an unlock.
sprite::Shape Burst(double radius) {
  return [=](double x, double y) {
    const double r = std::hypot(x, y);
    if (r > radius) return 0.0;
    const double angle = std::atan2(y, x);
    constexpr int kRays = 14;
    const double phase = std::fmod(angle / (2 * kPi) * kRays + kRays + 0.5, 1.0) - 0.5;  // -0.5..0.5 across a ray
    const bool longRay = static_cast<int>(std::floor(angle / (2 * kPi) * kRays + kRays + 0.5)) % 2 == 0;
    const double reach = longRay ? 1.0 : 0.7;
    const double halfWidth = 0.16 * (1.0 - r / (radius * reach));
    const double ray = r < radius * reach && std::abs(phase) < halfWidth ? 0.85 : 0.0;
    const double core = 1.0 - SmoothStep(0.0, radius * 0.35, r);
    return std::max(ray * (1.0 - r / radius), core);
  };
}

// Opaque along the top edge, clear at the bottom.
sprite::Shape Shade(double height) {
  return [=](double, double y) {
    const double t = std::clamp(0.5 - y / height, 0.0, 1.0);  // 1 at the top row
    return t * t;
  };
}

// --- the icons of the level groups, each on a 160-pixel square ---

// A wall of three courses of bricks.
sprite::Shape WallIcon(double size) {
  std::vector<sprite::Shape> bricks;
  const double brickH = size * 0.22, gap = size * 0.045, brickW = size * 0.4;
  for (int row = 0; row < 3; ++row) {
    const double y = (row - 1) * (brickH + gap);
    const double shift = row % 2 == 0 ? 0.0 : (brickW + gap) * 0.5;
    for (int col = -2; col <= 2; ++col) {
      const double x = col * (brickW + gap) + shift;
      bricks.push_back(Offset(sprite::RoundedRect(brickW, brickH, size * 0.04), x, y));
    }
  }
  return Intersect(sprite::Union(std::move(bricks)), sprite::RoundedRect(size * 0.92, size * 0.78, size * 0.08));
}

// A watchtower with battlements and a door.
sprite::Shape TowerIcon(double size) {
  const double s = size;
  const sprite::Shape trunk = sprite::Polygon({{-0.26 * s, -0.18 * s}, {0.26 * s, -0.18 * s}, {0.3 * s, 0.44 * s}, {-0.3 * s, 0.44 * s}});
  const sprite::Shape top = Offset(sprite::RoundedRect(0.72 * s, 0.16 * s, 0.03 * s), 0.0, -0.24 * s);
  std::vector<sprite::Shape> merlons;
  for (int i = -2; i <= 2; ++i) merlons.push_back(Offset(sprite::RoundedRect(0.11 * s, 0.14 * s, 0.02 * s), i * 0.152 * s, -0.37 * s));
  const sprite::Shape door = sprite::Union({Offset(sprite::RoundedRect(0.16 * s, 0.16 * s, 0.0), 0.0, 0.37 * s),
                                            sprite::Disc(0.08 * s, 0.0, 0.29 * s)});
  const sprite::Shape window = Offset(sprite::RoundedRect(0.08 * s, 0.12 * s, 0.03 * s), 0.0, 0.02 * s);
  std::vector<sprite::Shape> parts{trunk, top};
  for (auto& m : merlons) parts.push_back(m);
  return sprite::Subtract(sprite::Union(std::move(parts)), sprite::Union({door, sprite::Faint(window, 0.8)}));
}

// A shield with a chevron across it.
sprite::Shape ShieldIcon(double size) {
  const double s = size;
  std::vector<std::pair<double, double>> outline{{-0.38 * s, -0.4 * s}, {0.38 * s, -0.4 * s}};
  for (int i = 0; i <= 12; ++i) {  // the curved sides meeting in a point at the bottom
    const double t = i / 12.0;
    outline.emplace_back(0.38 * s * (1.0 - t * t), -0.4 * s + t * 0.86 * s + 0.0 * t);
  }
  for (int i = 12; i >= 0; --i) {
    const double t = i / 12.0;
    outline.emplace_back(-0.38 * s * (1.0 - t * t), -0.4 * s + t * 0.86 * s);
  }
  const sprite::Shape shield = sprite::Polygon(std::move(outline));
  const sprite::Shape chevron = sprite::Union({sprite::Stroke(-0.25 * s, -0.12 * s, 0.0, 0.1 * s, 0.06 * s),
                                               sprite::Stroke(0.0, 0.1 * s, 0.25 * s, -0.12 * s, 0.06 * s)});
  return sprite::Subtract(shield, sprite::Faint(chevron, 0.55));
}

// A crown of three points with a jewel on each.
sprite::Shape CrownIcon(double size) {
  const double s = size;
  const sprite::Shape band = sprite::Polygon({{-0.4 * s, -0.2 * s},
                                              {-0.2 * s, 0.04 * s},
                                              {0.0, -0.3 * s},
                                              {0.2 * s, 0.04 * s},
                                              {0.4 * s, -0.2 * s},
                                              {0.34 * s, 0.26 * s},
                                              {-0.34 * s, 0.26 * s}});
  const sprite::Shape base = Offset(sprite::RoundedRect(0.7 * s, 0.11 * s, 0.03 * s), 0.0, 0.36 * s);
  const sprite::Shape jewels = sprite::Union({sprite::Disc(0.065 * s, -0.4 * s, -0.25 * s), sprite::Disc(0.065 * s, 0.0, -0.36 * s),
                                              sprite::Disc(0.065 * s, 0.4 * s, -0.25 * s)});
  const sprite::Shape gem = sprite::Disc(0.06 * s, 0.0, 0.1 * s);
  return sprite::Union({sprite::Subtract(band, sprite::Faint(gem, 0.55)), base, jewels});
}

// A trophy cup on its stand.
sprite::Shape TrophyIcon(double size) {
  const double s = size;
  std::vector<std::pair<double, double>> cup;
  for (int i = 0; i <= 16; ++i) {
    const double a = kPi * i / 16.0;
    cup.emplace_back(-0.28 * s * std::cos(a), -0.34 * s + 0.4 * s * std::sin(a));
  }
  const sprite::Shape bowl = sprite::Polygon(std::move(cup));
  const sprite::Shape handles = sprite::Union({sprite::Ring(0.09 * s, 0.14 * s, -0.3 * s, -0.2 * s),
                                               sprite::Ring(0.09 * s, 0.14 * s, 0.3 * s, -0.2 * s)});
  const sprite::Shape stem = Offset(sprite::RoundedRect(0.08 * s, 0.16 * s, 0.0), 0.0, 0.13 * s);
  const sprite::Shape foot = Offset(sprite::RoundedRect(0.42 * s, 0.12 * s, 0.03 * s), 0.0, 0.3 * s);
  const sprite::Shape star = Star(0.1 * s, 0.045 * s, 0.0, -0.16 * s);
  return sprite::Union({sprite::Subtract(bowl, sprite::Faint(star, 0.55)), handles, stem, foot});
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  if (auto failed = OpenOutputDir(argc, argv, out)) return *failed;

  struct Item {
    const char* name;
    int width;
    int height;
    sprite::Shape shape;
  };
  // Sizes are the canvas units they are shown at (reference 1080x1920), one pixel each.
  const Item items[] = {
      {"Panel", 900, 230, sprite::RoundedRect(900, 230, 60)},
      {"ButtonPlate", 450, 640, sprite::RoundedRect(450, 640, 64)},
      {"WidePill", 640, 170, sprite::RoundedRect(640, 170, 85)},
      {"SmallPill", 340, 110, sprite::RoundedRect(340, 110, 55)},
      {"Cell", 100, 100, sprite::RoundedRect(96, 96, 28)},
      // Laid over a square picture in the colour around it, to round its corners.
      {"IconFrame", 360, 360, sprite::Subtract(sprite::RoundedRect(362, 362, 0), sprite::RoundedRect(360, 360, 64))},
      {"Gloss", 450, 640, Gloss(450, 640, 64)},
      {"Lock", 200, 240, Padlock(196, 236)},
      {"Coin", 128, 128, Coin(62)},
      {"Bag", 128, 128, Bag(124)},
      {"Burst", 400, 400, Burst(198)},
      {"Shade", 16, 256, Shade(256)},
      {"GroupWall", 160, 160, WallIcon(160)},
      {"GroupTower", 160, 160, TowerIcon(160)},
      {"GroupShield", 160, 160, ShieldIcon(160)},
      {"GroupCrown", 160, 160, CrownIcon(160)},
      {"GroupTrophy", 160, 160, TrophyIcon(160)},
  };
  for (const Item& item : items) {
    if (!sprite::WritePng(out / (std::string(item.name) + ".png"), sprite::Draw(item.width, item.height, item.shape))) {
      return 1;
    }
  }
  return 0;
}
