#pragma once

namespace korva {

// Which axes the on-screen joystick reports. Content stores the number.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

}  // namespace korva
