/*
 * Turns linear progress into eased progress with stateless functions of t. EaseValue picks the
 * curve for an Ease. Most families write out only their In form, and the Out and InOut templates
 * mirror it into the other two. Bounce starts from its Out form instead, and Elastic spells out
 * all three. EaseFromNumber keeps stored numbers within the enumerators that EaseValue switches
 * on.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back family: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;
// The Elastic family swings with this period (a fraction of the duration) at full amplitude.
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that join without a gap. n is d squared, so the first reaches 1 at t = 1/d; the
// later ones are shifted and raised so that they end at 1 too. For t = 0.5 the second applies: t
// becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are returned exactly: at t = 0 the formula would leave about -0.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // This quarter-period shift puts the sine at -1 when the shifted t is 0, so the negated
    // product arrives at 1.
    const float s = kElasticPeriod / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod);
}

float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // The two halves together swing with a longer period, as the usual tables give it.
    const float period = kElasticPeriod * 1.5f;
    const float s = period / 4;
    // t now runs from -1 to 1; both branches give 0.5 at t = 0, so the halves meet.
    t = t * 2 - 1;
    const float swing = std::sin((t - s) * 2 * kPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * swing;
    return 0.5f * std::pow(2.0f, -10 * t) * swing + 1;
}

// The InOut of a family from its In: the first half eases in, the second mirrors it.
template <class In>
float InOut(In in, float t) {
    // With InQuad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}
// The Out of a family from its In, mirrored in time and value.
template <class In>
float Out(In in, float t) {
    return 1 - in(1 - t);
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// Without the test, t = 0 would give 2^-10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
// Negative until t passes overshoot / (overshoot + 1), about 0.63 for kBackOvershoot; at t = 1 the
// overshoot cancels out and leaves 1.
float BackIn(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float InBack(float t) { return BackIn(t, kBackOvershoot); }
// The two halves of InOutBack overshoot more, as the usual tables give it.
float InBackOfInOut(float t) { return BackIn(t, kBackOvershoot * 1.525f); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }

}  // namespace

Ease EaseFromNumber(long number) {
    // The test relies on consecutive enumerators: 31 is InOutBounce, 32 falls back to Linear, and
    // 0 stays Unset.
    return number >= static_cast<long>(Ease::Unset) && number <= static_cast<long>(Ease::InOutBounce)
               ? static_cast<Ease>(number)
               : Ease::Linear;
}

float EaseValue(Ease ease, float t) {
    switch (ease) {
        // No default ease is looked up here, so Unset runs as Linear.
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(InSine, t);
        case Ease::InOutSine:
            return InOut(InSine, t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(InQuart, t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(InQuint, t);
        case Ease::InOutQuint:
            return InOut(InQuint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : Out(InExpo, t);
        case Ease::InOutExpo:
            return t <= 0 || t >= 1 ? t : InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBackOfInOut, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    return t;
}

}  // namespace engine
