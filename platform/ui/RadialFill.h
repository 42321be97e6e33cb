#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where a radial fill starts, as content stores it.
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// The outline of a radial fill of the unit square, seen from its centre: the
// points where the swept part meets the square's edge, in sweep order (start,
// the corners passed, end). The fill is the fan of triangles from the centre
// through consecutive points; the angle is swept evenly, amount 1 being a full
// turn. Returns how many points were written (none for an empty fill, at most 6).
int RadialFillOutline(float amount, RadialOrigin origin, bool clockwise, glm::vec2 (&points)[6]);

}  // namespace engine
