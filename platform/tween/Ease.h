#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The standard easing curves (Robert Penner's). Each maps progress in [0, 1] to
// an eased fraction that starts at 0 and ends at 1; Back and Elastic leave
// [0, 1] on the way.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back curves swing past their ends (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased fraction at progress t. t is clamped to [0, 1], and both ends are
// exact, so a finished tween lands precisely on its target. `overshoot` shapes
// the Back curves only.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

// Names as content writes them ("OutBack"), and back; nothing for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
