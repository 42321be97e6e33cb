#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  double expected;
};

// Worked out by hand from the curves' closed forms.
const EaseCase kReference[] = {
    {Ease::Linear, 0.3f, 0.3},
    {Ease::OutQuad, 0.25f, 0.4375},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::OutQuad, 0.8f, 0.96},
    {Ease::InBack, 0.25f, -0.0641365625},
    {Ease::InBack, 0.5f, -0.0876975},
    {Ease::InBack, 0.75f, 0.1825903125},
    {Ease::OutBack, 0.25f, 0.8174096875},
    {Ease::OutBack, 0.5f, 1.0876975},  // past the end before it settles
    {Ease::OutBack, 0.58f, 1.1000040},  // the peak of the swing
    {Ease::OutBack, 0.8f, 1.04645056},
    {Ease::InOutCirc, 0.1f, 0.0101020514},
    {Ease::InOutCirc, 0.25f, 0.0669872981},
    {Ease::InOutCirc, 0.5f, 0.5},
    {Ease::InOutCirc, 0.75f, 0.9330127019},
    {Ease::InOutCirc, 0.9f, 0.9898979486},
    {Ease::InSine, 0.5f, 0.2928932188},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::OutExpo, 0.5f, 0.96875},
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::InOutBack, 0.2f, -0.092555656},
    {Ease::InOutBack, 0.8f, 1.092555656},
    {Ease::InOutElastic, 0.25f, 0.0119694444},
    {Ease::OutBounce, 0.2f, 0.3025},  // one point on each arc
    {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::OutBounce, 0.6f, 0.7725},
    {Ease::OutBounce, 0.89f, 0.97650625},
    {Ease::OutBounce, 0.95f, 0.98453125},
    {Ease::InOutBounce, 0.25f, 0.1171875},
};

TEST(EaseTest, MatchesReferenceValues) {
  for (const EaseCase& c : kReference) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(EaseTest, OvershootShapesBackCurves) {
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), 1.0 - 0.125, 1e-6);  // no overshoot: OutCubic
  EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 3.0f), EaseValue(Ease::OutBack, 0.5f));
}

class EveryEase : public ::testing::TestWithParam<int> {
 protected:
  Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
  EXPECT_EQ(EaseValue(ease(), 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(ease(), 1.0f), 1.0f);
  // No jump at the ends (the exact ends must not hide a curve that misses them).
  // Close in: the circular curves are vertical at one end.
  EXPECT_NEAR(EaseValue(ease(), 1e-6f), 0.0f, 5e-3);
  EXPECT_NEAR(EaseValue(ease(), 1.0f - 1e-6f), 1.0f, 5e-3);
  // Progress outside [0, 1] is held at the ends.
  EXPECT_EQ(EaseValue(ease(), -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(ease(), 1.5f), 1.0f);
}

TEST_P(EveryEase, NameRoundTrips) {
  const std::string_view name = EaseName(ease());
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(EaseFromName(name), ease());
}

INSTANTIATE_TEST_SUITE_P(All, EveryEase, ::testing::Range(0, kEaseCount),
                         [](const auto& info) { return std::string(EaseName(static_cast<Ease>(info.param))); });

// Each "Out" curve is its "In" curve turned half round, and each "InOut" is
// symmetric about its midpoint.
TEST(EaseTest, FamiliesAreMirrorImages) {
  for (const char* family : {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Elastic", "Back", "Bounce"}) {
    const std::string name(family);
    const Ease in = *EaseFromName("In" + name);
    const Ease out = *EaseFromName("Out" + name);
    const Ease inOut = *EaseFromName("InOut" + name);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-5) << name << " at " << t;
      EXPECT_NEAR(EaseValue(inOut, t), 1.0f - EaseValue(inOut, 1.0f - t), 1e-5) << "InOut" << name << " at " << t;
    }
    EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-6) << name;
  }
}

TEST(EaseTest, UnknownNameIsNothing) {
  EXPECT_EQ(EaseFromName("outback"), std::nullopt);
  EXPECT_EQ(EaseFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
