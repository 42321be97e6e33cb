#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y grows upwards).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The point at a fraction of the size from the lower-left corner ((0.5, 0.5) is the centre).
  glm::vec2 PointAt(glm::vec2 normalized) const { return min() + normalized * size(); }

  // The lower and left edges belong to the rectangle, the upper and right ones do not,
  // so that rectangles sharing an edge never both claim a point.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  bool Empty() const { return width <= 0.0f || height <= 0.0f; }
  // Whether the two share some area; an empty rectangle overlaps nothing.
  bool Overlaps(const Rect& o) const {
    return !Empty() && !o.Empty() && x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
