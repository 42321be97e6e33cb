/*
 * Checks the table that links layer numbers to names, and the bit masks built from it, where layer
 * n is bit n. The table is static and so shared by all tests in the process, which is why the
 * fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layers.h"

namespace engine {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override { Layers::ResetToDefaults(); }
  void TearDown() override { Layers::ResetToDefaults(); }
};

TEST_F(LayersTest, BuiltInNamesMapBothWays) {
  struct Case {
    int layer;
    const char* name;
  };
  const Case cases[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
  }
  // Names must match exactly: a different case or a trailing space is enough to make one unknown.
  for (const char* unknown : {"", "Player", "default", "UI "}) EXPECT_EQ(Layers::NameToLayer(unknown), -1) << unknown;
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, NamesSetByContentAreFoundAndResetClearsThem) {
  Layers::SetName(8, "Player");
  Layers::SetName(31, "Top");
  Layers::SetName(32, "Nowhere");  // out of range: ignored
  EXPECT_EQ(Layers::NameToLayer("Player"), 8);
  EXPECT_EQ(Layers::NameToLayer("Top"), 31);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  // A layer has one name, so the new one replaces the old, which can no longer be looked up.
  Layers::SetName(8, "Enemy");
  EXPECT_EQ(Layers::NameToLayer("Player"), -1);
  EXPECT_EQ(Layers::NameToLayer("Enemy"), 8);
  Layers::ResetToDefaults();
  EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
  EXPECT_EQ(Layers::LayerToName(8), "");
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}

TEST_F(LayersTest, MasksCombineNamedLayersAndIgnoreUnknownOnes) {
  Layers::SetName(8, "Player");
  Layers::SetName(31, "Top");
  EXPECT_EQ(Layers::GetMask({"Default"}), 1);
  EXPECT_EQ(Layers::GetMask({"Default", "UI"}), 1 | 1 << 5);
  EXPECT_EQ(Layers::GetMask({"UI", "Player", "Missing"}), 1 << 5 | 1 << 8);
  EXPECT_EQ(Layers::GetMask({}), 0);
  const int top = Layers::GetMask({"Top"});
  // Layer 31 lands on the sign bit of the int mask, so the comparison is made on unsigned values.
  EXPECT_EQ(static_cast<unsigned>(top), 1u << 31);

  struct Case {
    int layer, mask;
    bool in;
  };
  // Layers -1 and 32 are outside the mask even when all its bits are set. They need a range check,
  // as shifting a 32-bit int by such amounts is undefined.
  const Case cases[] = {{0, 1, true},  {1, 1, false},      {8, 1 << 8, true}, {31, top, true},
                        {30, top, false}, {-1, ~0, false}, {32, ~0, false},   {5, ~0, true}};
  for (const auto& c : cases) EXPECT_EQ(Layers::InMask(c.layer, c.mask), c.in) << c.layer << " in " << c.mask;
}

}  // namespace
}  // namespace engine
