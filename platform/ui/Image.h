#pragma once
#include <memory>

#include "platform/content/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A picture (or a plain colour without one) filling its element's rectangle,
// whole or in part. Content stores the enumerations as their numbers.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left (RadialOrigin).

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // The part shown when filled, from 0 (nothing; below 0 too) to 1 (all).
  float fillAmount = 1.0f;
  // Keeps the picture's proportions inside the rectangle, shrunk towards the pivot.
  bool preserveAspect = false;

  void Visit(FieldVisitor& visitor) override;
  void Emit(UIGeometryWriter& writer, const Rect& rect) override;

 private:
  Rect DrawnRect(const Rect& rect) const;
};

}  // namespace engine
