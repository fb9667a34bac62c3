#pragma once
// ZIRRandomizeTransform: gives an effect piece a look of its own on its first frame: random
// local Euler angles and local scale from the ranges, and one colour of colorList on every
// renderer of its object and below. With uniformScale the three scale axes share the range of
// x (each still draws its own value). The draws are cosmetic.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

class ZIRRandomizeTransform : public engine::Component {
public:
    // (min, max), both ends included.
    glm::vec2 rotationRangeX{0.0f, 360.0f};
    glm::vec2 rotationRangeY{0.0f, 360.0f};
    glm::vec2 rotationRangeZ{0.0f, 360.0f};
    glm::vec2 scaleRangeX{1.0f, 1.3f};
    glm::vec2 scaleRangeY{1.0f, 1.3f};
    glm::vec2 scaleRangeZ{1.0f, 1.3f};
    bool uniformScale = true;
    std::vector<glm::vec4> colorList;  // empty: the renderers keep their colours

    void Start() override;
};
