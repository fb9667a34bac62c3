#pragma once
// The box that makes a UI object clickable: `size` (UI units, scaled with the object) centred at
// `center` from the object's position. Disabling the component makes the object unclickable.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class UiCollider : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 center{0.0f};

    // A point in UI units inside the box (the object's rotation and scale applied); never for a
    // box squeezed to zero size.
    bool contains(glm::vec2 uiPoint) const;
};

}  // namespace engine
