#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/content/internal/PlainJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Equal documents with equal value types all the way down (signed, unsigned, float).
::testing::AssertionResult SameDocument(const json& a, const json& b) {
  if (a.type() != b.type()) return ::testing::AssertionFailure() << a.dump() << " and " << b.dump() << " differ in type";
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << "no key " << it.key();
      if (auto same = SameDocument(*it, b.at(it.key())); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (auto same = SameDocument(a[i], b[i]); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

TEST(PlainJsonTest, MakesTheDocumentTheGeneralParserMakes) {
  const char* texts[] = {
      R"({"name": "Crate", "layer": "Obstacle", "active": false, "transform": {"position": [0, -0.5, 2.25]}})",
      R"([1, -1, 0, -0, 18446744073709551615, -9223372036854775808, 0.1, 1e3, -2.5E-3, 1e-320, 123456789.125])",
      R"({"a": 1, "a": [true, null, false], "": {}})",  // a repeated key keeps the last value
      R"(  [ [ ], { }, "esc\"aped\\ \/ \b\f\n\r\t" ]  )",
      "\t\r\n\"text\"\n",
      "3.4028234663852886e38",
  };
  for (const char* text : texts) {
    json plain;
    ASSERT_TRUE(ParsePlainJson(text, plain)) << text;
    EXPECT_TRUE(SameDocument(plain, json::parse(text))) << text;
  }
}

// Faults, and what it leaves to the general parser, return false and leave `out` alone.
TEST(PlainJsonTest, LeavesFaultsAndTheUnusualToTheGeneralParser) {
  const char* texts[] = {
      "", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "[01]", "[1.]", "[.5]", "[1e]", "[-]", "+1", "[1] [2]",
      "tru", "nul", "[\"open]", "[\"tab\there\"]", "\"\\x\"",
      "1e999",                          // beyond a double: the general parser reports where
      "18446744073709551616",           // beyond 64 bits: the general parser makes it a double
      "\"\\u00e9\"", "\"caf\xc3\xa9\"",  // escapes and UTF-8 the general parser checks
      "// a comment\n1",
  };
  for (const char* text : texts) {
    json out = "untouched";
    EXPECT_FALSE(ParsePlainJson(text, out)) << text;
    EXPECT_EQ(out, "untouched") << text;
  }
}

// The game's own content takes the quick way, to the same documents.
TEST(PlainJsonTest, ReadsEveryContentFileAsTheGeneralParserDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(STONEWALL_SOURCE_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json plain;
    ASSERT_TRUE(ParsePlainJson(text, plain)) << entry.path();
    EXPECT_TRUE(SameDocument(plain, json::parse(text))) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace engine
