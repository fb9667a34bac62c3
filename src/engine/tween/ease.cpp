/*
 * Turns an ease name into an Ease and maps linear progress through that curve. Lookups in both
 * directions scan one table, so a new curve needs an entry there as well as a case in evaluate().
 * Progress comes in through evaluateEase(), which settles the ends and NaN itself and passes on
 * only values strictly between 0 and 1. The In forms of Bounce and Elastic are their Out forms
 * mirrored, 1 - out(1 - t).
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Named {
    const char* name;
    Ease ease;
};

// One entry per Ease value; the name is also the spelling easeName() gives back. The size is
// written out, so adding an ease means raising it too.
constexpr std::array<Named, 32> kNames = {{
    {"linear", Ease::Linear},
    {"spring", Ease::Spring},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart},
    {"easeOutQuart", Ease::OutQuart},
    {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint},
    {"easeOutQuint", Ease::OutQuint},
    {"easeInOutQuint", Ease::InOutQuint},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo},
    {"easeOutExpo", Ease::OutExpo},
    {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc},
    {"easeOutCirc", Ease::OutCirc},
    {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeInElastic", Ease::InElastic},
    {"easeOutElastic", Ease::OutElastic},
    {"easeInOutElastic", Ease::InOutElastic},
    {"easeInBounce", Ease::InBounce},
    {"easeOutBounce", Ease::OutBounce},
    {"easeInOutBounce", Ease::InOutBounce},
}};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower() needs a value that fits unsigned char, so bytes from 0x80 up are cast first
        // where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Four parabolas of one steepness, 7.5625 = 2.75 squared, each shifted to its own centre and
// raised so that neighbours meet at 1. At t = 2/2.75 the second arc ends on 0.25 + 0.75 = 1 and
// the third starts on 0.0625 + 0.9375 = 1.
float outBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float outElastic(float t) {
    // At t = 1 the formula gives about 1.0005, so the ends are returned outright.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A sine of period 0.3 under a shrinking envelope. At t = 0 the sine is -1, so the curve
    // starts from 0.
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

float evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        // At t = 1 the pow factor is 0 and the last factor is 1, so the curve lands on 1. The
        // fractional exponent needs t <= 1, or the result is NaN.
        case Ease::Spring:
            // Overshoots a few times and settles.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                   (1.0f + 1.2f * (1.0f - t));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The first half is the In shape and the second its mirror, each at half height: 0.25
        // gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // At t = 0 the power is 2^-10, about 0.001 and not 0, hence the explicit start.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        // InBack mirrored, with u running from -1 to 0: at t = 0 the terms give 1 - 2.70158 +
        // 1.70158 = 0.
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            // Both branches give 0.5 at t = 0.5, so the halves join without a jump.
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InElastic: return 1.0f - outElastic(1.0f - t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1.0f - outElastic(1.0f - 2.0f * t)) / 2.0f : (1.0f + outElastic(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

}  // namespace

// "none" is an alias kept out of the table, so easeName() still answers "linear" for that curve.
std::optional<Ease> findEase(std::string_view name) {
    if (sameName(name, "none")) return Ease::Linear;
    for (const Named& n : kNames) {
        if (sameName(name, n.name)) return n.ease;
    }
    return std::nullopt;
}

Ease easeByName(std::string_view name) {
    if (name.empty()) return kDefaultEase;
    if (auto e = findEase(name)) return *e;
    logWarning("Tween: unknown ease \"" + std::string(name) + "\", using " + easeName(kDefaultEase));
    return kDefaultEase;
}

const char* easeName(Ease ease) {
    for (const Named& n : kNames) {
        if (n.ease == ease) return n.name;
    }
    return "linear";
}

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    return evaluate(ease, t);
}

}  // namespace engine
