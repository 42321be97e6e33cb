// Draws the countdown gauge's pictures as white RGBA PNGs that the UI tints:
// a ring (the gauge's track and, filled radially over it, its sweep) and a disc
// (the backdrop that keeps the number readable over the level). Edges are supersampled.
//
// Usage: make_countdown_sprites OUTDIR   (writes CountdownRing.png and CountdownDisc.png)

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int kSize = 256;
constexpr int kSubsamples = 4;  // per axis
// The ring's band, in radii of the picture: wide enough to read as a gauge at phone size.
constexpr double kRingInner = 0.78;
constexpr double kRingOuter = 0.98;
constexpr double kDiscOuter = 0.98;

// Coverage (0..1) of the pixels whose distance from the centre, in radii, lies in [inner, outer).
std::vector<std::uint8_t> Band(double inner, double outer) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
  const double half = kSize * 0.5;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const double px = x + (sx + 0.5) / kSubsamples - half;
          const double py = y + (sy + 0.5) / kSubsamples - half;
          const double r = std::sqrt(px * px + py * py) / half;
          covered += r >= inner && r < outer ? 1 : 0;
        }
      }
      const double alpha = static_cast<double>(covered) / (kSubsamples * kSubsamples);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    }
  }
  return pixels;
}

bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels) {
  if (!stbi_write_png(file.string().c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
    std::fprintf(stderr, "make_countdown_sprites: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_countdown_sprites OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const bool ok = Write(out / "CountdownRing.png", Band(kRingInner, kRingOuter)) &&
                  Write(out / "CountdownDisc.png", Band(0.0, kDiscOuter));
  return ok ? 0 : 1;
}
