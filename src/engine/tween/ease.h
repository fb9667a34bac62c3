#pragma once
// Easing curves by name. Names are case-insensitive: "easeOutBounce", "easeinoutbounce",
// "linear" (also "None"), "spring", and easeIn / easeOut / easeInOut of Quad, Cubic, Quart,
// Quint, Sine, Expo, Circ, Back, Elastic and Bounce. The library default is easeOutExpo.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    Spring,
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
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutExpo;

// The ease of that name, or nothing.
std::optional<Ease> findEase(std::string_view name);
// The ease of that name; an unknown name logs one line and gives the default. An empty name is
// the default, silently.
Ease easeByName(std::string_view name);
// The canonical name ("easeOutBounce", "linear", ...).
const char* easeName(Ease ease);

// Progress through the curve at t (clamped to 0..1): exactly 0 at 0 and 1 at 1; Back, Elastic
// and spring go past the ends in between.
float evaluateEase(Ease ease, float t);

}  // namespace engine
