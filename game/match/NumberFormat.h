#pragma once
#include <string>
#include <string_view>

namespace stonewall {

// Writes a float as a numeric format string from content asks:
//
//   ""          the shortest text that reads back as the same float ("2.9", "-0.1")
//   "F", "Fn"   fixed point with n decimals (2 without n): "F1" writes 2.96f as "3.0"
//   "N", "Nn"   the same with thousands separators: "N0" writes 1250 as "1,250"
//   a picture   '0' is a digit always shown, '#' a digit shown only when it counts,
//               '.' the decimal point (shown only when fraction digits follow),
//               ',' in the integer part groups thousands; '\' takes the next
//               character as it is, '...' and "..." are literal, anything else
//               is copied: "0" writes 2.5f as "3", "00.0" 7.25f as "07.3",
//               "#.##" 0.5f as ".5", "0 s" 12 as "12 s".
//
// A float holds about seven significant digits, so the value is first taken to
// seven, then rounded half away from zero to the decimals shown; a value that
// rounds to zero is written without a minus sign. Standard formats other than F
// and N, and the unsupported picture symbols '%' and ';', throw std::invalid_argument.
std::string FormatNumber(float value, std::string_view format);

}  // namespace stonewall
