#pragma once
// A text label widget. The text is anchored at the object's position: `alignment` says whether
// that is the left edge, the centre or the right edge of the text; it is centred vertically.
// With `width` > 0 lines wrap at that many UI units (at spaces, or between Chinese characters)
// and each line is aligned inside that box; "\n" always breaks a line.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Label : public Widget {
public:
    enum class Alignment { Left, Center, Right };
    enum class Effect { None, Shadow, Outline };

    std::string text;
    // (color comes from Widget)
    std::string localisationKey;  // empty: the text is shown as set
    int fontSize = 40;            // UI units (pixel height at 1920 x 1080)
    Alignment alignment = Alignment::Center;
    float width = 0.0f;  // wrap width in UI units; 0: no wrapping
    Effect effect = Effect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 effectDistance{2.0f, 2.0f};  // shadow offset (right, down) / outline thickness
};

}  // namespace engine
