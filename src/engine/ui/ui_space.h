#pragma once
// The UI's virtual space: 1920 x 1080 units, origin at the centre, y up, scaled uniformly to fit
// the window (scale = min(w / 1920, h / 1080)) and centred, so a layout never stretches; on a
// window of another shape the spare room is left to the 3D view behind the UI.
#include <glm/glm.hpp>

namespace engine {

struct UiSpace {
    static constexpr float kWidth = 1920.0f;
    static constexpr float kHeight = 1080.0f;

    glm::ivec2 screenSize{1920, 1080};  // window pixels
    float scale = 1.0f;                 // pixels per UI unit
    glm::vec2 centre{960.0f, 540.0f};   // the UI origin in window pixels

    // A window of w x h pixels; sizes below 1 are taken as 1.
    static UiSpace forScreen(int width, int height);

    // Window pixels (origin top-left, y down, as windows and touches report them) to UI units.
    glm::vec2 toUi(glm::vec2 screenPixels) const {
        return {(screenPixels.x - centre.x) / scale, (centre.y - screenPixels.y) / scale};
    }
    glm::vec2 toScreen(glm::vec2 ui) const { return {centre.x + ui.x * scale, centre.y - ui.y * scale}; }
    // Clip space (-1..1, y up) of a UI point, for the UI pass.
    glm::vec2 toClip(glm::vec2 ui) const;
};

}  // namespace engine
