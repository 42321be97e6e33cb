/*
 * Checks the ranges, spread and repeatability of RandomGenerator, and that the static Random calls
 * draw from one shared generator. Generators are built from fixed seeds, so the statistical checks
 * give the same result on each run. Each draw advances the generator's state, so replaying a
 * sequence needs the same seed and the same calls in the same order. The shared generator keeps
 * its state between tests, which is why the tests using it start with InitState.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <type_traits>

#include <glm/geometric.hpp>

#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"

namespace engine {
namespace {

// Integer and float literals must reach their own overloads.
static_assert(std::is_same_v<decltype(Random::Range(1, 10)), int>);
static_assert(std::is_same_v<decltype(Random::Range(0.f, 359.f)), float>);
static_assert(std::is_same_v<decltype(std::declval<RandomGenerator&>().Range(1, 10)), int>);
static_assert(std::is_same_v<decltype(std::declval<RandomGenerator&>().Range(0.f, 359.f)), float>);

// Plenty for the widest integer case, 10 to 30: missing one of its 20 values in 20000 uniform
// draws is practically impossible.
constexpr int kDraws = 20000;

struct IntCase {
  int min, max;
};

TEST(RandomGeneratorTest, IntRangeExcludesUpperBoundAndReachesEveryValue) {
  const IntCase cases[] = {{0, 1}, {0, 3}, {1, 10}, {-5, 5}, {-3, -1}, {10, 30}};
  RandomGenerator random(7);
  for (const auto [min, max] : cases) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      const int value = random.Range(min, max);
      ASSERT_GE(value, min) << min << ".." << max;
      ASSERT_LT(value, max) << min << ".." << max;
      seen.insert(value);
    }
    // With the upper bound excluded there are max - min values: -3 to -1 gives just -3 and -2.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min)) << min << ".." << max;
  }
}

TEST(RandomGeneratorTest, IntRangeReturnsMinWhenMaxIsNotAbove) {
  // The last pair needs the ends compared before they are subtracted, as INT_MIN - INT_MAX does
  // not fit in an int.
  const IntCase cases[] = {{5, 5}, {7, 3}, {0, 0}, {-2, -9}, {INT_MAX, INT_MIN}};
  RandomGenerator random(1);
  for (const auto [min, max] : cases) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(random.Range(min, max), min) << min << ".." << max;
  }
}

TEST(RandomGeneratorTest, IntRangeHandlesTheWholeIntSpan) {
  RandomGenerator random(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span is 4294967295, more than an int can hold, so it has to be computed in an unsigned
    // or wider type.
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    (value < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomGeneratorTest, FloatRangeStaysWithinBothEndsAndSpreadsAcrossThem) {
  struct FloatCase {
    float min, max;
  };
  // Ends in reverse order are accepted for floats, unlike integers. In the last case hi - lo
  // overflows to infinity, which the isfinite check would catch.
  const FloatCase cases[] = {{0.f, 359.f}, {-1.f, 1.f}, {0.1f, 0.3f}, {-1000.f, -999.f},
                             {5.f, -5.f},  {-FLT_MAX, FLT_MAX}};
  RandomGenerator random(11);
  for (const auto [min, max] : cases) {
    const float lo = std::min(min, max), hi = std::max(min, max);
    float lowest = hi, highest = lo;
    for (int i = 0; i < kDraws; ++i) {
      const float value = random.Range(min, max);
      ASSERT_TRUE(std::isfinite(value)) << min << ".." << max;
      ASSERT_GE(value, lo) << min << ".." << max;
      ASSERT_LE(value, hi) << min << ".." << max;
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    // Both tails are drawn from, not just the middle.
    const float near = (hi / 2 - lo / 2) * 0.01f * 2;
    // The margin is one hundredth of the range, 3.59 for 0 to 359. The ends are halved before
    // subtracting so that the widest case stays finite.
    EXPECT_LT(lowest, lo + near) << min << ".." << max;
    EXPECT_GT(highest, hi - near) << min << ".." << max;
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomGeneratorTest, BothEndsOfFloatRangesAreReachedExactly) {
  // Seeds whose first draw is the lowest and highest step; found by search.
  constexpr int kSeedDrawingOne = 19333426;
  constexpr int kSeedDrawingZero = 3054910;
  // A new generator is built for each check, because only the first draw from these seeds is the
  // extreme one.
  EXPECT_EQ(RandomGenerator(kSeedDrawingOne).Value(), 1.0f);
  EXPECT_EQ(RandomGenerator(kSeedDrawingZero).Value(), 0.0f);
  EXPECT_EQ(RandomGenerator(kSeedDrawingOne).Range(2.f, 5.f), 5.f);
  EXPECT_EQ(RandomGenerator(kSeedDrawingZero).Range(2.f, 5.f), 2.f);
  // In float arithmetic min + (max - min) need not round back to max, so the exact end is checked
  // with fractions too.
  EXPECT_EQ(RandomGenerator(kSeedDrawingOne).Range(0.1f, 0.3f), 0.3f);
  EXPECT_EQ(RandomGenerator(kSeedDrawingZero).Range(0.1f, 0.3f), 0.1f);
}

TEST(RandomGeneratorTest, ValueStaysWithinZeroAndOne) {
  RandomGenerator random(5);
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
    sum += value;
  }
  // The mean of 20000 uniform draws has a standard deviation of about 0.002, so the tolerance is
  // about ten of them.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.02);
}

TEST(RandomGeneratorTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
  // Mixes the different kinds of draw, so a difference in how much state any of them uses shifts
  // what follows.
  auto draw = [](int seed) {
    RandomGenerator random(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(random.Range(0, 1000)));
      out.push_back(random.Range(-3.f, 3.f));
      out.push_back(random.Value());
      const glm::vec3 p = random.InsideUnitSphere();
      const glm::vec2 q = random.InsideUnitCircle();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y});
    }
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  EXPECT_NE(draw(0), draw(-1));
}

TEST(RandomGeneratorTest, SequenceIsPinnedSoSavedSeedsReplay) {
  // Integer steps and exactly rounded divisions only: these hold on any machine.
  RandomGenerator random(12345);
  // A change in the algorithm or in how much state a draw uses breaks these numbers, and with them
  // the replay of saved seeds.
  EXPECT_EQ(random.Range(0, 1000000), 538890);
  EXPECT_EQ(random.Range(0, 1000000), 581685);
  EXPECT_EQ(random.Range(0, 1000000), 478554);
  EXPECT_EQ(random.Range(0, 1000000), 941220);
  // The divisor is 2^24 - 1, which a float holds exactly; a step equal to it gives exactly 1.
  EXPECT_EQ(random.Value(), 4952354.0f / 16777215.0f);
  EXPECT_EQ(random.Value(), 1968649.0f / 16777215.0f);
}

TEST(RandomGeneratorTest, IntRangeIsRoughlyUniform) {
  RandomGenerator random(2024);
  constexpr int kCount = 30000;
  std::array<int, 3> counts{};
  // A negative value turns into a huge index, so at() throws for results on either side of the
  // range.
  for (int i = 0; i < kCount; ++i) ++counts.at(static_cast<std::size_t>(random.Range(0, 3)));
  // Expect 10000 each; the standard deviation is about 82.
  for (int count : counts) {
    EXPECT_GT(count, 9000);
    EXPECT_LT(count, 11000);
  }
}

TEST(RandomGeneratorTest, InsideUnitSphereFillsTheBallUniformly) {
  RandomGenerator random(99);
  constexpr int kCount = 8000;
  std::set<int> octants;
  int inner = 0;
  for (int i = 0; i < kCount; ++i) {
    const glm::vec3 p = random.InsideUnitSphere();
    ASSERT_LE(glm::length(p), 1.0f);
    // Packs the three signs into a number from 0 to 7: negative x and z with positive y give 1 + 4
    // = 5.
    octants.insert((p.x < 0) | (p.y < 0) << 1 | (p.z < 0) << 2);
    if (glm::length(p) < 0.5f) ++inner;
  }
  EXPECT_EQ(octants.size(), 8u);
  // A uniform ball puts 1/8 of its points within half the radius; a uniform
  // radius would put half there, points on the surface none.
  EXPECT_NEAR(static_cast<double>(inner) / kCount, 0.125, 0.03);
}

TEST(RandomGeneratorTest, InsideUnitCircleFillsTheDiscUniformly) {
  RandomGenerator random(100);
  constexpr int kCount = 8000;
  std::set<int> quadrants;
  int inner = 0;
  for (int i = 0; i < kCount; ++i) {
    const glm::vec2 p = random.InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.0f);
    quadrants.insert((p.x < 0) | (p.y < 0) << 1);
    if (glm::length(p) < 0.5f) ++inner;
  }
  EXPECT_EQ(quadrants.size(), 4u);
  // Area grows with the square of the radius, so half the radius holds 0.5 * 0.5 = 1/4 of the
  // points.
  EXPECT_NEAR(static_cast<double>(inner) / kCount, 0.25, 0.03);
}

TEST(RandomTest, InitStateReplaysTheSharedSequence) {
  Random::InitState(77);
  const int i = Random::Range(1, 10);
  const float f = Random::Range(0.f, 359.f);
  const float v = Random::Value();
  const glm::vec3 p = Random::InsideUnitSphere();
  const glm::vec2 q = Random::InsideUnitCircle();

  RandomGenerator same(77);
  // Same order and arguments as the static calls above; swapping two of them would change the
  // results.
  EXPECT_EQ(i, same.Range(1, 10));
  EXPECT_EQ(f, same.Range(0.f, 359.f));
  EXPECT_EQ(v, same.Value());
  EXPECT_EQ(p, same.InsideUnitSphere());
  EXPECT_EQ(q, same.InsideUnitCircle());

  Random::InitState(77);
  EXPECT_EQ(Random::Shared().Range(1, 10), i);
}

TEST(RandomTest, FloatOverloadGivesFractions) {
  Random::InitState(8);
  bool fraction = false;
  for (int n = 0; n < 100 && !fraction; ++n) {
    const float value = Random::Range(0.f, 359.f);
    // Whole numbers alone would mean that the call had ended up in integer arithmetic; one
    // fraction is enough to stop.
    fraction = value != std::floor(value);
  }
  EXPECT_TRUE(fraction);
}

}  // namespace
}  // namespace engine
