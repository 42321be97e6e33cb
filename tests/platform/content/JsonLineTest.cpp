/*
 * Checks that JsonLine writes an object with its keys in order of first use and values that a JSON
 * parser reads back unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/JsonLine.h"

namespace engine {
namespace {

TEST(JsonLineTest, KeysKeepTheirFirstPlaceAndValuesAreEncodedAsJson) {
  JsonLine line{{"event", "state"}, {"frame", 12L}, {"time", 0.1}};
  line["state"] = std::string("Win \"State\"\n");
  // Replaces the value in place: frame stays second although state was added before this.
  line["frame"] = 13;
  line["done"] = true;
  // Naming a key without assigning to it adds it as null.
  line["missing"];
  EXPECT_EQ(line.Dump(), R"({"event":"state","frame":13,"time":0.1,"state":"Win \"State\"\n","done":true,"missing":null})");
}

TEST(JsonLineTest, ReadsBackAsTheSameValues) {
  // 2^53 + 1 has no exact double, so it survives only if written as an integer.
  JsonLine line{{"big", 9007199254740993ULL}, {"negative", -7}, {"fraction", 1.0 / 3.0}, {"text", "\xc3\xa9t\xc3\xa9"}};
  const auto parsed = nlohmann::json::parse(line.Dump());
  EXPECT_EQ(parsed["big"].get<unsigned long long>(), 9007199254740993ULL);
  EXPECT_EQ(parsed["negative"].get<int>(), -7);
  EXPECT_EQ(parsed["fraction"].get<double>(), 1.0 / 3.0);
  EXPECT_EQ(parsed["text"].get<std::string>(), "\xc3\xa9t\xc3\xa9");
}

}  // namespace
}  // namespace engine
