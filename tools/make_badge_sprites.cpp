// Draws the pictures of the opponents' badges as white RGBA PNGs that the UI
// tints: the plate behind the nickname and flag, a rounded rectangle made at the
// badge's own proportions (the UI stretches pictures whole), and the loading
// indicator's ring, which the badge fills in part and spins. Edges are supersampled.
//
// Usage: make_badge_sprites OUTDIR   (writes BadgePlate.png and LoadingRing.png)

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

constexpr int kSubsamples = 4;  // per axis

// Coverage (0..1) of a point given in pixels from the picture's centre.
using Shape = std::function<double(double x, double y)>;

std::vector<std::uint8_t> Draw(int width, int height, const Shape& shape) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double alpha = 0.0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          alpha += shape(x + (sx + 0.5) / kSubsamples - width * 0.5, y + (sy + 0.5) / kSubsamples - height * 0.5);
        }
      }
      alpha /= kSubsamples * kSubsamples;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    }
  }
  return pixels;
}

// A rectangle of the picture's size with corners rounded to `radius` pixels.
Shape RoundedRect(int width, int height, double radius) {
  return [=](double x, double y) {
    const double qx = std::abs(x) - (width * 0.5 - radius);
    const double qy = std::abs(y) - (height * 0.5 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside <= radius ? 1.0 : 0.0;
  };
}

// A ring between two radii, in pixels.
Shape Ring(double inner, double outer) {
  return [=](double x, double y) {
    const double r = std::hypot(x, y);
    return r >= inner && r <= outer ? 1.0 : 0.0;
  };
}

bool Write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels) {
  if (!stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
    std::fprintf(stderr, "make_badge_sprites: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_badge_sprites OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  // The badge is 440x80 canvas units: one pixel per unit keeps the corners round.
  constexpr int kPlateWidth = 440;
  constexpr int kPlateHeight = 80;
  const auto plate = Draw(kPlateWidth, kPlateHeight, RoundedRect(kPlateWidth, kPlateHeight, 24.0));
  // A ring a fifth of its radius thick, a pixel clear of the edge.
  constexpr int kRingSize = 64;
  const auto ring = Draw(kRingSize, kRingSize, Ring(25.0, 31.0));

  const bool ok = Write(out / "BadgePlate.png", kPlateWidth, kPlateHeight, plate) &&
                  Write(out / "LoadingRing.png", kRingSize, kRingSize, ring);
  return ok ? 0 : 1;
}
