/*
 * Clamps a bar's value into its sprite's fill, resetting NaN first because std::clamp wouldn't
 * catch it.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite.h"

namespace engine {

void ProgressBar::apply() {
    if (std::isnan(value)) value = 0.0f;
    if (Sprite* fg = foreground.get()) fg->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
