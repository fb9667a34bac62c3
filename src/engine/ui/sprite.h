#pragma once
// A sprite widget: an image from the SpriteAtlas by name, tinted, drawn centred on the object.
// `fillAmount` below 1 draws only part of it: from the left (Horizontal), from the bottom
// (Vertical) or clockwise from twelve o'clock (Radial360), for progress bars and clocks.
// Sliced sprites keep their atlas border at its size and stretch only the middle.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Sprite : public Widget {
public:
    enum class Type { Simple, Sliced };
    enum class FillDirection { Horizontal, Vertical, Radial360 };

    std::string spriteName;
    glm::vec2 size{0.0f};  // UI units; 0 (either axis): the sprite's own pixel size
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // 0..1
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;  // fill from the right / top / counter-clockwise
};

}  // namespace engine
