#pragma once
// The scene's directional light (it shines along its object's forward) and the ambient term.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.45f, 0.45f, 0.5f};

    // The first active, enabled light; nullptr when there is none (the renderer then uses a
    // default sun from above and in front).
    static Light* main(World& world);
};

}  // namespace engine
