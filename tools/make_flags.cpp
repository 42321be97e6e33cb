// Draws the flags shown beside the online opponents' names: 96x64 RGBA PNGs
// composed from simple geometric layers (bands, crosses, discs, stars, ...).
// Each pixel is supersampled so diagonals and curves come out smooth, and the
// outermost pixels are darkened so a flag reads on any background.
//
// Usage: make_flags OUTDIR

#include "OutputDir.h"
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Shapes are laid out in these pixel units, so many radii and thicknesses below are plain pixel
// counts. Changing the size moves whatever is written in terms of W and H, but leaves those fixed
// numbers as they are.
constexpr int kWidth = 96;
constexpr int kHeight = 64;
// 4 per axis means 16 samples a pixel, so an edge is blended in steps of a sixteenth.
constexpr int kSubsamples = 4;      // per axis
constexpr double kBorderShade = 0.6;  // border pixels keep this much of their colour

// Floating-point copies, so that divisions in the layouts keep their fractions: a ninth of H is
// 7.11, where integers would give 7 and leave a strip uncovered at the bottom.
constexpr double W = kWidth;
constexpr double H = kHeight;

struct Colour {
  uint8_t r, g, b;
};

// The palette every flag draws from.
constexpr Colour kRed{200, 16, 46};
constexpr Colour kCrimson{170, 20, 40};
constexpr Colour kMaroon{122, 20, 40};
constexpr Colour kOrange{242, 128, 20};
constexpr Colour kYellow{252, 204, 10};
constexpr Colour kGold{214, 166, 40};
constexpr Colour kGreen{0, 135, 72};
constexpr Colour kLime{110, 185, 60};
constexpr Colour kTeal{0, 122, 122};
constexpr Colour kSky{96, 172, 228};
constexpr Colour kBlue{0, 72, 160};
constexpr Colour kNavy{10, 36, 110};
constexpr Colour kPurple{96, 44, 140};
constexpr Colour kWhite{246, 246, 246};
constexpr Colour kBlack{22, 22, 22};

// A shape answers whether a point (in pixel units, origin top-left) is inside it.
using Shape = std::function<bool(double x, double y)>;

// A layer is opaque and hard-edged. Soft edges come only from averaging the samples in Paint.
struct Layer {
  Colour colour;
  Shape shape;
};

// The key becomes the PNG's file name, so it must be unique; main checks this before drawing.
struct Flag {
  std::string key;
  std::vector<Layer> layers;  // painted in order, later layers on top
};

// Serves as the ground layer. Without one, samples that no other layer covers keep Paint's
// starting black.
Shape Everywhere() {
  return [](double, double) { return true; };
}

Shape Rect(double x0, double y0, double x1, double y1) {
  // Half-open on both axes, so rectangles that share an edge neither overlap nor leave a seam.
  return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Points within half a width of the infinite line through two points.
Shape Band(double x0, double y0, double x1, double y1, double width) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len = std::hypot(dx, dy);
  // The cross product divided by the length is the perpendicular distance to the line, so the two
  // points must differ. For Band(0, H, W, 0, 14) the length is 115.4; at (48, 39) the product is
  // -672, a distance of 5.8, which is within 7 and so inside.
  return [=](double x, double y) { return std::abs((x - x0) * dy - (y - y0) * dx) / len <= width / 2; };
}

// Points left of the directed line from (x0,y0) to (x1,y1), in screen orientation.
Shape HalfPlane(double x0, double y0, double x1, double y1) {
  // Swapping the two points selects the other side; the line itself belongs to both. For (W, 0) to
  // (0, H) the value is 6144 at the top-left corner, which is inside, and -6144 at the
  // bottom-right one, which is outside.
  return [=](double x, double y) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0) >= 0; };
}

Shape Polygon(std::vector<std::array<double, 2>> pts) {
  // The points move into the closure, so the shape owns them and can outlive this call.
  return [pts = std::move(pts)](double x, double y) {
    bool inside = false;  // even-odd crossing test
    // j trails i by one and starts at the last point, so the closing edge is tested too. With no
    // points the loop never runs and nothing is inside.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto& a = pts[i];
      const auto& b = pts[j];
      // Counts edges crossed to the right of the point. The first test passes only if the edge's
      // ends lie on different sides of y, which skips level edges and so keeps the divisor from
      // being zero. In Chevron(38.4), the point (10, 16) meets the upper slanted edge at x = 19.2
      // and no other edge to its right: one crossing, so inside.
      if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
    }
    return inside;
  };
}

// Five-pointed star with one point straight up; the inner radius gives the
// classic pentagram proportions.
Shape Star(double cx, double cy, double r) {
  const double inner = r * 0.382;
  std::vector<std::array<double, 2>> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards, then turns 36 degrees a
    // corner. Even corners are the outer points, odd ones the notches between them.
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double rr = (i % 2) ? inner : r;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return Polygon(std::move(pts));
}

// Triangle from the hoist edge pointing into the fly.
Shape Chevron(double depth) { return Polygon({{0, 0}, {depth, H / 2}, {0, H}}); }

// Both bars run across the whole picture; combine with Both to shorten the arms.
Shape Cross(double cx, double cy, double thickness) {
  const double t = thickness / 2;
  return [=](double x, double y) { return std::abs(x - cx) <= t || std::abs(y - cy) <= t; };
}

Shape Saltire(double thickness) {
  const Shape a = Band(0, 0, W, H, thickness);
  const Shape b = Band(0, H, W, 0, thickness);
  return [=](double x, double y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape keep, Shape cut) {
  return [=](double x, double y) { return keep(x, y) && !cut(x, y); };
}

Shape Both(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) && b(x, y); };
}

std::vector<Layer> HorizontalBands(std::initializer_list<Colour> colours) {
  std::vector<Layer> layers;
  const double n = static_cast<double>(colours.size());
  int i = 0;
  for (Colour c : colours) {
    // A band's end and the next one's start come from the same expression, so they match exactly.
    // Three bands meet at 21.33 and 42.67: pixel row 21 takes one sample row in four from the
    // first band and three from the second.
    layers.push_back({c, Rect(0, H * i / n, W, H * (i + 1) / n)});
    ++i;
  }
  return layers;
}

std::vector<Layer> VerticalBands(std::initializer_list<Colour> colours) {
  std::vector<Layer> layers;
  const double n = static_cast<double>(colours.size());
  int i = 0;
  for (Colour c : colours) {
    layers.push_back({c, Rect(W * i / n, 0, W * (i + 1) / n, H)});
    ++i;
  }
  return layers;
}

// An odd count begins and ends with the first colour. The edges fall at multiples of H / count,
// which is why the canton over seven stripes is H * 4 / 7 high: it ends exactly on a stripe's
// edge.
std::vector<Layer> Stripes(int count, Colour a, Colour b) {
  std::vector<Layer> layers;
  for (int i = 0; i < count; ++i) layers.push_back({i % 2 ? b : a, Rect(0, H * i / count, W, H * (i + 1) / count)});
  return layers;
}

// A Nordic cross sits nearer the hoist: its upright at 3/8 of the width.
constexpr double kNordicX = W * 0.375;

// The extra layers go after the base ones, so they are painted over them.
Flag Make(std::string key, std::vector<Layer> base, std::vector<Layer> extra = {}) {
  for (Layer& l : extra) base.push_back(std::move(l));
  return {std::move(key), std::move(base)};
}

std::vector<Flag> AllFlags() {
  std::vector<Flag> f;
  // Tricolours.
  f.push_back(Make("tricolour_v_green_white_orange", VerticalBands({kGreen, kWhite, kOrange})));
  f.push_back(Make("tricolour_v_blue_yellow_red", VerticalBands({kBlue, kYellow, kRed})));
  f.push_back(Make("tricolour_v_teal_white_maroon", VerticalBands({kTeal, kWhite, kMaroon})));
  f.push_back(Make("tricolour_v_black_gold_crimson", VerticalBands({kBlack, kGold, kCrimson})));
  f.push_back(Make("tricolour_h_white_blue_red", HorizontalBands({kWhite, kBlue, kRed})));
  f.push_back(Make("tricolour_h_black_red_yellow", HorizontalBands({kBlack, kRed, kYellow})));
  f.push_back(Make("tricolour_h_red_white_green", HorizontalBands({kRed, kWhite, kGreen})));
  f.push_back(Make("tricolour_h_purple_white_lime", HorizontalBands({kPurple, kWhite, kLime})));
  // Taking the smaller disc from the larger leaves a ring through which the white band shows. It
  // spans y 23 to 41, inside that band's 21.3 to 42.7.
  f.push_back(Make("tricolour_h_orange_white_green_disc", HorizontalBands({kOrange, kWhite, kGreen}),
                   {{kNavy, Minus(Disc(W / 2, H / 2, 9), Disc(W / 2, H / 2, 6.5))}, {kNavy, Disc(W / 2, H / 2, 2)}}));
  f.push_back(Make("tricolour_v_green_yellow_red_star", VerticalBands({kGreen, kYellow, kRed}),
                   {{kBlack, Star(W / 2, H / 2 + 1, 12)}}));
  // Bicolours.
  f.push_back(Make("bicolour_h_white_red", HorizontalBands({kWhite, kRed})));
  f.push_back(Make("bicolour_h_sky_yellow", HorizontalBands({kSky, kYellow})));
  f.push_back(Make("bicolour_v_green_red", VerticalBands({kGreen, kRed})));
  f.push_back(Make("bicolour_h_navy_orange_stripe", HorizontalBands({kNavy, kOrange}),
                   {{kWhite, Rect(0, H / 2 - 3, W, H / 2 + 3)}}));
  // Nordic crosses.
  f.push_back(Make("nordic_red_white", {{kRed, Everywhere()}, {kWhite, Cross(kNordicX, H / 2, 10)}}));
  f.push_back(Make("nordic_blue_yellow", {{kBlue, Everywhere()}, {kYellow, Cross(kNordicX, H / 2, 10)}}));
  f.push_back(Make("nordic_white_navy", {{kWhite, Everywhere()}, {kNavy, Cross(kNordicX, H / 2, 12)}}));
  // The wider white cross must come before the red one; 16 under 8 leaves a white border 4 pixels
  // wide on each side.
  f.push_back(Make("nordic_green_white_red", {{kGreen, Everywhere()}, {kWhite, Cross(kNordicX, H / 2, 16)}, {kRed, Cross(kNordicX, H / 2, 8)}}));
  // Centred discs and stars.
  f.push_back(Make("disc_white_red", {{kWhite, Everywhere()}, {kRed, Disc(W / 2, H / 2, 19)}}));
  f.push_back(Make("disc_green_red_hoist", {{kGreen, Everywhere()}, {kRed, Disc(W * 0.45, H / 2, 18)}}));
  f.push_back(Make("disc_sky_yellow", {{kSky, Everywhere()}, {kYellow, Disc(W / 2, H / 2, 16)}}));
  // A star reaches r above its centre but only about 0.81 r below, so its centre is lowered to
  // look balanced: here 12 pixels stay free above and 12.2 below.
  f.push_back(Make("star_red_yellow", {{kRed, Everywhere()}, {kYellow, Star(W / 2, H / 2 + 2, 22)}}));
  f.push_back(Make("star_blue_white", {{kBlue, Everywhere()}, {kWhite, Star(W / 2, H / 2 + 2, 20)}}));
  // The star repeats the ground colour, so it looks cut out of the disc.
  f.push_back(Make("star_teal_disc_white", {{kTeal, Everywhere()}, {kWhite, Disc(W / 2, H / 2, 20)}, {kTeal, Star(W / 2, H / 2 + 1.5, 16)}}));
  // Cantons.
  f.push_back(Make("canton_navy_star_stripes_red", Stripes(7, kRed, kWhite),
                   {{kNavy, Rect(0, 0, W * 0.45, H * 4 / 7)}, {kWhite, Star(W * 0.225, H * 2 / 7 + 1, 12)}}));
  f.push_back(Make("canton_red_white_blue", HorizontalBands({kWhite, kBlue}),
                   {{kRed, Rect(0, 0, W * 0.4, H / 2)}, {kWhite, Star(W * 0.2, H / 4 + 1, 9)}}));
  // Diagonals.
  f.push_back(Make("diagonal_green_yellow_blue", {{kGreen, Everywhere()}, {kBlue, HalfPlane(W, 0, 0, H)}, {kYellow, Band(0, H, W, 0, 14)}}));
  f.push_back(Make("diagonal_red_black", {{kRed, Everywhere()}, {kBlack, HalfPlane(W, 0, 0, H)}}));
  f.push_back(Make("diagonal_sky_white_band", {{kSky, Everywhere()}, {kWhite, Band(0, 0, W, H, 18)}, {kNavy, Band(0, 0, W, H, 8)}}));
  // Chevrons.
  f.push_back(Make("chevron_red_white_green", HorizontalBands({kWhite, kGreen}), {{kRed, Chevron(W * 0.4)}}));
  f.push_back(Make("chevron_blue_star_red_white", HorizontalBands({kRed, kWhite}),
                   {{kBlue, Chevron(W * 0.45)}, {kWhite, Star(W * 0.15, H / 2 + 1, 8)}}));
  f.push_back(Make("chevron_black_yellow_green", HorizontalBands({kGreen, kYellow, kGreen}), {{kBlack, Chevron(W * 0.35)}}));
  // Saltires and centred crosses.
  f.push_back(Make("saltire_blue_white", {{kBlue, Everywhere()}, {kWhite, Saltire(10)}}));
  f.push_back(Make("saltire_red_yellow", {{kRed, Everywhere()}, {kYellow, Saltire(12)}, {kRed, Saltire(4)}}));
  f.push_back(Make("saltire_white_green_cross", {{kWhite, Everywhere()}, {kGreen, Saltire(10)}, {kGreen, Cross(W / 2, H / 2, 8)}}));
  // The rectangle clips the full-length bars to arms that end 18 pixels from the centre.
  f.push_back(Make("cross_red_white", {{kRed, Everywhere()}, {kWhite, Both(Cross(W / 2, H / 2, 10), Rect(W / 2 - 18, H / 2 - 18, W / 2 + 18, H / 2 + 18))}}));
  f.push_back(Make("quartered_red_white", {{kRed, Everywhere()}, {kWhite, Rect(W / 2, 0, W, H / 2)}, {kWhite, Rect(0, H / 2, W / 2, H)}}));
  f.push_back(Make("stripes_9_blue_white", Stripes(9, kBlue, kWhite)));
  return f;
}

// Returns tightly packed rows, top first, four bytes a pixel, matching the stride main passes to
// the PNG writer.
std::vector<uint8_t> Paint(const Flag& flag) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      double sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const double x = px + (sx + 0.5) / kSubsamples;
          const double y = py + (sy + 0.5) / kSubsamples;
          Colour c = kBlack;
          // The last layer containing the sample wins, so the loop must run to the end rather than
          // stop at the first hit.
          for (const Layer& layer : flag.layers)
            if (layer.shape(x, y)) c = layer.colour;
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
        }
      }
      const bool edge = px == 0 || py == 0 || px == kWidth - 1 || py == kHeight - 1;
      // Averaging and border shading in one factor. A white border pixel sums to 16 * 246 = 3936
      // and becomes 147.6, stored as 148. The factor never exceeds a sixteenth, so results stay
      // within a byte without clamping.
      const double scale = (edge ? kBorderShade : 1.0) / (kSubsamples * kSubsamples);
      uint8_t* out = &rgba[(static_cast<size_t>(py) * kWidth + px) * 4];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::lround(sum[k] * scale));
      out[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir;
  // A returned value is the exit code to stop with; otherwise dir is used below.
  if (auto exitCode = OpenOutputDir(argc, argv, dir)) return *exitCode;
  const std::vector<Flag> flags = AllFlags();
  // Checked before anything is drawn, because two flags with the same key would write to the same
  // file and the later would replace the earlier.
  for (size_t i = 0; i < flags.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (flags[i].key == flags[j].key) {
        std::fprintf(stderr, "flag key %s used twice\n", flags[i].key.c_str());
        return 1;
      }
  for (const Flag& flag : flags) {
    const std::vector<uint8_t> rgba = Paint(flag);
    const std::filesystem::path path = dir / (flag.key + ".png");
    // The writer returns zero on failure. The run then stops at once, leaving the flags already
    // written in place.
    if (!stbi_write_png(path.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    // Written paths go to standard output and errors to standard error, so the output is a plain
    // list of the files made.
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
