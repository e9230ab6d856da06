#pragma once
// The easing functions, numbered as editor data stores them: 0 is "unset" (the default ease
// applies), 1 Linear, then In, Out and InOut of each family. A number outside the table counts
// as Linear.
namespace engine {

enum class Ease {
    Unset = 0,
    Linear = 1,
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

// The ease a stored number names; Linear for a number outside the table.
Ease EaseFromNumber(long number);

// The eased progress for a linear progress t from 0 to 1. Every ease maps 0 to 0 and 1 to 1;
// Elastic and Back leave the range on the way.
float EaseValue(Ease ease, float t);

}  // namespace engine
