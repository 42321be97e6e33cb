// Draws the on-screen joystick's two pictures as white RGBA PNGs that the UI
// tints: the background, a translucent disc inside a brighter ring, and the
// handle, a nearly opaque disc with a soft rim. Edges are supersampled.
//
// Usage: make_joystick_sprites OUTDIR   (writes Background.png and Handle.png)

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSubsamples = 4;  // per axis

// Opacity (0..1) at a point given as its distance from the centre, in radii.
using Profile = std::function<double(double r)>;

std::vector<std::uint8_t> Draw(int size, const Profile& profile) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  const double half = size * 0.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double alpha = 0.0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const double px = x + (sx + 0.5) / kSubsamples - half;
          const double py = y + (sy + 0.5) / kSubsamples - half;
          const double r = std::sqrt(px * px + py * py) / half;
          alpha += r < 1.0 ? profile(r) : 0.0;
        }
      }
      alpha /= kSubsamples * kSubsamples;
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    }
  }
  return pixels;
}

bool Write(const std::filesystem::path& file, int size, const std::vector<std::uint8_t>& pixels) {
  if (!stbi_write_png(file.string().c_str(), size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "make_joystick_sprites: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_joystick_sprites OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  // A faint disc and a ring in its outer tenth.
  const auto background = Draw(256, [](double r) { return r > 0.9 ? 0.7 : 0.22; });
  // An almost opaque disc that fades a little towards its rim.
  const auto handle = Draw(128, [](double r) { return r > 0.85 ? 0.75 : 0.92; });

  const bool ok = Write(out / "Background.png", 256, background) && Write(out / "Handle.png", 128, handle);
  return ok ? 0 : 1;
}
