#pragma once
// Text placed in the 3D world (the praise text over the ring). It is drawn by the UI pass at the
// point where the main camera sees the object, facing the screen, at `fontSize` UI units scaled
// by the object's scale; hidden when the point is behind the camera.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

class TextMesh : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    int fontSize = 48;
    glm::vec2 offset{0.0f};  // UI units added after projection
};

}  // namespace engine
