#pragma once
// Shared drawing for the generators of white UI pictures that the game tints:
// shapes are coverage functions of a point in pixels from the picture's centre
// (y down, as the rows are stored), supersampled into straight-alpha RGBA.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace sprite {

// Coverage (0..1) of a point given in pixels from the picture's centre.
using Shape = std::function<double(double x, double y)>;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA rows, top row first
};

// White pixels whose alpha is the shape's coverage, 4x4 samples per pixel.
inline Picture Draw(int width, int height, const Shape& shape) {
  constexpr int kSubsamples = 4;
  Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double alpha = 0.0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          alpha += shape(x + (sx + 0.5) / kSubsamples - width * 0.5, y + (sy + 0.5) / kSubsamples - height * 0.5);
        }
      }
      alpha /= kSubsamples * kSubsamples;
      std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    }
  }
  return picture;
}

// A centred rectangle of the given size with corners rounded to `radius` pixels.
inline Shape RoundedRect(double width, double height, double radius) {
  return [=](double x, double y) {
    const double qx = std::abs(x) - (width * 0.5 - radius);
    const double qy = std::abs(y) - (height * 0.5 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return std::abs(x) <= width * 0.5 && std::abs(y) <= height * 0.5 && outside <= radius ? 1.0 : 0.0;
  };
}

// A ring between two radii around (cx, cy), in pixels.
inline Shape Ring(double inner, double outer, double cx = 0.0, double cy = 0.0) {
  return [=](double x, double y) {
    const double r = std::hypot(x - cx, y - cy);
    return r >= inner && r <= outer ? 1.0 : 0.0;
  };
}

inline Shape Disc(double radius, double cx = 0.0, double cy = 0.0) { return Ring(0.0, radius, cx, cy); }

// A closed polygon (even-odd rule), corners in pixels from the centre.
inline Shape Polygon(std::vector<std::pair<double, double>> corners) {
  return [corners = std::move(corners)](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const auto [xi, yi] = corners[i];
      const auto [xj, yj] = corners[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? 1.0 : 0.0;
  };
}

// A straight stroke from (x0, y0) to (x1, y1) with round ends.
inline Shape Stroke(double x0, double y0, double x1, double y1, double halfWidth) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= halfWidth ? 1.0 : 0.0;
  };
}

inline Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](double x, double y) {
    double coverage = 0.0;
    for (const Shape& shape : shapes) coverage = std::max(coverage, shape(x, y));
    return coverage;
  };
}

// `shape` with `hole` cut out of it.
inline Shape Subtract(Shape shape, Shape hole) {
  return [shape = std::move(shape), hole = std::move(hole)](double x, double y) {
    return std::min(shape(x, y), 1.0 - hole(x, y));
  };
}

// `shape` at `alpha` opacity (for faint parts of a picture).
inline Shape Faint(Shape shape, double alpha) {
  return [shape = std::move(shape), alpha](double x, double y) { return shape(x, y) * alpha; };
}

inline bool WritePng(const std::filesystem::path& file, const Picture& picture) {
  if (!stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                      picture.width * 4)) {
    std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace sprite
