#include "game/match/NumberFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace stonewall {
namespace {

TEST(NumberFormatTest, WritesFloatsAsTheFormatAsks) {
  struct Case {
    float value;
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      // Pictures: rounding half away from zero, on the float's seven significant digits.
      {2.5f, "0", "3"},
      {2.4999998f, "0", "3"},
      {2.4f, "0", "2"},
      {-0.6f, "0", "-1"},
      {-0.0999994f, "0", "0"},  // rounds to zero: no minus sign
      {0.0f, "0", "0"},
      {0.0f, "#", ""},
      {9.99f, "0.0", "10.0"},
      {0.125f, "0.00", "0.13"},
      {123.456f, "0.0", "123.5"},
      {1e-8f, "0.0", "0.0"},
      {7.25f, "00.0", "07.3"},
      {100.0f, "0.##", "100"},
      {0.5f, "#.##", ".5"},
      {1.5f, ".00", "1.50"},
      {1234567.0f, "#,##0", "1,234,567"},
      {5.0f, "00:00", "00:05"},
      {12.0f, "0 s", "12 s"},
      {12.0f, "0' sec'", "12 sec"},
      {3.0f, "\\#0", "#3"},
      // Standard formats.
      {2.96f, "F1", "3.0"},
      {2.0f, "F", "2.00"},
      {-0.001f, "F2", "0.00"},
      {-2.5f, "f0", "-3"},
      {1250.0f, "N0", "1,250"},
      {-1234.5f, "N1", "-1,234.5"},
      // No format: the shortest text that reads back as the same float.
      {2.9f, "", "2.9"},
      {-0.0999994f, "", "-0.0999994"},
      {-0.0f, "", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " as \"" << c.format << '"';
}

TEST(NumberFormatTest, RefusesWhatItCannotWrite) {
  for (const char* format : {"X2", "E3", "G", "0%", "0;-0"}) {
    EXPECT_THROW(FormatNumber(1.0f, format), std::invalid_argument) << format;
  }
}

}  // namespace
}  // namespace stonewall
