#pragma once
// A text label widget: the text and colour the UI pass draws (when there is one).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

class Label : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    std::string localisationKey;  // empty: the text is shown as set
    int fontSize = 40;
};

}  // namespace engine
