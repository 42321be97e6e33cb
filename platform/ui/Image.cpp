/*
 * Draws a UI picture as textured triangles, whole or cut to a fill amount. Emit asks DrawnRect for
 * the area the picture covers, then describes each shape in fractions of that area, from (0, 0) at
 * the lower left to (1, 1). One fraction gives both a vertex's position and its texture
 * coordinate, so a partial fill crops the picture instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/RadialFill.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometryWriter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Visit(FieldVisitor& visitor) {
  Graphic::Visit(visitor);
  visitor.Field("sprite", sprite);
  visitor.Field("type", type);
  visitor.Field("fillMethod", fillMethod);
  visitor.Field("fillOrigin", fillOrigin);
  visitor.Field("fillClockwise", fillClockwise);
  visitor.Field("fillAmount", fillAmount);
  visitor.Field("preserveAspect", preserveAspect);
}

Rect Image::DrawnRect(const Rect& rect) const {
  // Without a picture, or with a side of zero or less, there are no proportions to keep, and the
  // divisions below need non-zero sizes.
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || rect.width <= 0.0f ||
      rect.height <= 0.0f) {
    return rect;
  }
  const float pictureAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  Rect drawn = rect;
  // A 200 by 100 rectangle with a square picture has 2 > 1, so the height stays and the width
  // becomes 100. Pivot x 0 then keeps the left edge, 0.5 moves it by 50.
  if (rect.width / rect.height > pictureAspect) {
    drawn.width = rect.height * pictureAspect;
  } else {
    drawn.height = rect.width / pictureAspect;
  }
  // Shrunk towards the pivot, as the element scales around it.
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  const glm::vec2 pivot = own ? own->pivot() : glm::vec2(0.5f);
  drawn.x += (rect.width - drawn.width) * pivot.x;
  drawn.y += (rect.height - drawn.height) * pivot.y;
  return drawn;
}

void Image::Emit(UIGeometryWriter& writer, const Rect& rect) {
  const Rect drawn = DrawnRect(rect);
  const glm::vec4 colour = drawnColor();
  writer.SetTexture(sprite);
  // Texture rows run from the top: v is 1 - the height fraction.
  auto corner = [&](glm::vec2 f) { return writer.AddVertex(drawn.PointAt(f), {f.x, 1.0f - f.y}, colour); };
  auto part = [&](glm::vec2 low, glm::vec2 high) {
    const std::uint32_t a = corner(low), b = corner({low.x, high.y}), c = corner(high), d = corner({high.x, low.y});
    writer.AddTriangle(a, b, c);
    writer.AddTriangle(a, c, d);
  };

  if (type == Type::Simple) {
    part({0, 0}, {1, 1});
    return;
  }
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // The negated test also stops a NaN amount, which std::clamp passes through.
  if (!(amount > 0.0f)) return;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) part({1.0f - amount, 0}, {1, 1});
      else part({0, 0}, {amount, 1});
      return;
    case FillMethod::Vertical:
      if (fillOrigin == 1) part({0, 1.0f - amount}, {1, 1});
      else part({0, 0}, {1, amount});
      return;
    case FillMethod::Radial360: {
      glm::vec2 outline[6];
      // fillOrigin is a plain number, so it is clamped before it becomes an enumerator. A full
      // turn from the bottom gives six points (start, four corners, end) and so five triangles.
      const int count = RadialFillOutline(amount, static_cast<RadialOrigin>(std::clamp(fillOrigin, 0, 3)),
                                          fillClockwise, outline);
      const std::uint32_t centre = corner({0.5f, 0.5f});
      std::uint32_t previous = corner(outline[0]);
      for (int i = 1; i < count; ++i) {
        const std::uint32_t next = corner(outline[i]);
        writer.AddTriangle(centre, previous, next);
        previous = next;
      }
      return;
    }
  }
}

}  // namespace engine
