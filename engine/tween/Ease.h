#pragma once
// The easing table: maps a tween's progress t in [0, 1] to the eased fraction
// of its change. Back eases overshoot by `overshoot` (1.70158 by default,
// about 10 %); InOutBack widens it by 1.525. Elastic eases use amplitude 1
// and period 0.3 (0.45 for InOutElastic).
#include <optional>
#include <string_view>

#include "engine/core/Reflect.h"

namespace eng {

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

// Names as content files write them ("OutQuad"); same order as the enum.
SL_ENUM_NAMES(Ease, "Linear",
              "InSine", "OutSine", "InOutSine",
              "InQuad", "OutQuad", "InOutQuad",
              "InCubic", "OutCubic", "InOutCubic",
              "InQuart", "OutQuart", "InOutQuart",
              "InQuint", "OutQuint", "InOutQuint",
              "InExpo", "OutExpo", "InOutExpo",
              "InCirc", "OutCirc", "InOutCirc",
              "InElastic", "OutElastic", "InOutElastic",
              "InBack", "OutBack", "InOutBack",
              "InBounce", "OutBounce", "InOutBounce")

inline constexpr float kDefaultOvershoot = 1.70158f;  // back eases: ~10 % past the end
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutQuad" -> Ease::OutQuad; nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
const char* easeName(Ease ease);

}  // namespace eng
