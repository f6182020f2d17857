#pragma once
// Ease functions: map the played fraction t (0..1) of a tween to its progress. All start
// at 0 and end at 1; Back and Elastic overshoot in between. `Unset` stands for the tween's
// default (OutQuad), so a zero-initialised authored field means "no preference".
#include <cstdint>

namespace sq {

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t outside 0..1 is clamped.
float Evaluate(Ease ease, float t);

}  // namespace sq
