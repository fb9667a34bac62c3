#pragma once
// What a colour or alpha tween changes: anything with a tint (UI widgets, 3D text) implements
// this next to being a Component, and the tweens find it among the object's components.
#include <glm/glm.hpp>

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual glm::vec4 tint() const = 0;
    virtual void setTint(glm::vec4 rgba) = 0;
};

}  // namespace engine
