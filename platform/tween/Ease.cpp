/*
 * Turns linear progress into an eased fraction and maps curves to and from their names. EaseValue
 * answers both ends itself and hands only progress strictly between 0 and 1 to Evaluate, which
 * picks the curve. The curves work in double, and the result is narrowed to float once at the end.
 * The name table is indexed by the enum's value, so the two must keep the same order.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

double InSine(double t) { return 1.0 - std::cos(t * kPi / 2.0); }
double OutSine(double t) { return std::sin(t * kPi / 2.0); }
double InOutSine(double t) { return -(std::cos(kPi * t) - 1.0) / 2.0; }

// t^n, and its mirror and halves, for the polynomial families.
double InPower(double t, int n) { return std::pow(t, n); }
// The in curve turned about the middle, 1 - in(1 - t): for n = 2 and t = 0.5 it gives 0.75 where
// the in curve gives 0.25.
double OutPower(double t, int n) { return 1.0 - std::pow(1.0 - t, n); }
// The factor 2^(n-1) brings the first half to 0.5 at t = 0.5, where the second takes over: for n =
// 3, 4 * 0.125 = 0.5.
double InOutPower(double t, int n) {
  return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1.0 - std::pow(-2.0 * t + 2.0, n) / 2.0;
}

// The exponential curves would miss their ends by 2^-10; the ends are pinned by the caller.
double InExpo(double t) { return std::pow(2.0, 10.0 * (t - 1.0)); }
double OutExpo(double t) { return 1.0 - std::pow(2.0, -10.0 * t); }
double InOutExpo(double t) {
  return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
}

double InCirc(double t) { return 1.0 - std::sqrt(1.0 - t * t); }
double OutCirc(double t) { return std::sqrt(1.0 - (t - 1.0) * (t - 1.0)); }
double InOutCirc(double t) {
  return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                 : (std::sqrt(1.0 - (2.0 * t - 2.0) * (2.0 * t - 2.0)) + 1.0) / 2.0;
}

// Period 0.3 with the quarter-period phase shift; the in-out curve stretches the period to 0.45.
double InElastic(double t) {
  constexpr double p = 0.3, s = p / 4.0;
  return -(std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * kPi / p));
}
// The shift s puts the sine at -1 when t = 0, which cancels the added 1 and starts the curve at 0.
double OutElastic(double t) {
  constexpr double p = 0.3, s = p / 4.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0;
}
double InOutElastic(double t) {
  constexpr double p = 0.45, s = p / 4.0;
  // Recentres progress to -1..1. At u = 0 the wave is -1, so both branches give 0.5 and join
  // without a jump.
  const double u = 2.0 * t - 1.0;
  const double wave = std::sin((u - s) * 2.0 * kPi / p);
  return u < 0.0 ? -0.5 * std::pow(2.0, 10.0 * u) * wave : 0.5 * std::pow(2.0, -10.0 * u) * wave + 1.0;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot; with s = 0 it is
// plain t^3.
double InBack(double t, double s) { return t * t * ((s + 1.0) * t - s); }
double OutBack(double t, double s) {
  const double u = t - 1.0;
  return u * u * ((s + 1.0) * u + s) + 1.0;
}
// Both halves meet at 0.5 for any s, because k cancels out at u = 1 and at v = -1.
double InOutBack(double t, double s) {
  const double k = s * 1.525;
  const double u = 2.0 * t;
  if (u < 1.0) return 0.5 * (u * u * ((k + 1.0) * u - k));
  const double v = u - 2.0;
  return 0.5 * (v * v * ((k + 1.0) * v + k) + 2.0);
}

double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
double InBounce(double t) { return 1.0 - OutBounce(1.0 - t); }
double InOutBounce(double t) {
  return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
}

// The overshoot s reaches the Back curves alone. Every enumerator returns from its case, so the
// final return serves only values outside the enum, which ease linearly.
double Evaluate(Ease ease, double t, double s) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return OutSine(t);
    case Ease::InOutSine: return InOutSine(t);
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return InBack(t, s);
    case Ease::OutBack: return OutBack(t, s);
    case Ease::InOutBack: return InOutBack(t, s);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
  }
  return t;
}

// A name left out here would shift the ones after it onto the wrong curves and leave an empty last
// entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(Evaluate(ease, t, overshoot));
}

// A value cast from outside the enum gives an empty view instead of reading past the table.
std::string_view EaseName(Ease ease) {
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? kNames[index] : std::string_view{};
}

// Names must match whole and in case: "outBack" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine
