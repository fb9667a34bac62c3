/*
 * Fits the virtual UI canvas to a window and maps UI points through window pixels to clip space.
 */
#include "engine/ui/ui_space.h"

#include <algorithm>

namespace engine {

UiSpace UiSpace::forScreen(int width, int height) {
    UiSpace s;
    s.screenSize = {std::max(1, width), std::max(1, height)};
    // For 1280 x 1024 this is min(0.667, 0.948), so the width decides.
    s.scale = std::min(s.screenSize.x / kWidth, s.screenSize.y / kHeight);
    s.centre = glm::vec2(s.screenSize) * 0.5f;
    return s;
}

glm::vec2 UiSpace::toClip(glm::vec2 ui) const {
    const glm::vec2 px = toScreen(ui);
    return {px.x / screenSize.x * 2.0f - 1.0f, 1.0f - px.y / screenSize.y * 2.0f};
}

}  // namespace engine
