#pragma once
// Base of everything the UI pass draws. A widget sits at its object's world position (x, y) in UI
// units (see ui_space.h) and is scaled by the object's scale. Widgets draw in hierarchy order
// (parent before children, siblings in order, roots in creation order); a higher `depth` draws
// later, above every widget of a lower depth.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Widget : public Component {
public:
    glm::vec4 color{1.0f};  // tint; alpha 0 hides the widget
    int depth = 0;
};

// What a component implements to hear the pointer on its object (the object needs an enabled
// UiCollider). UiEventSystem calls these; a click is a press and a release on the same object.
struct PointerEvent {
    int touchId = 0;
    glm::vec2 uiPosition{0.0f};  // UI units
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    // Also called when the press ends elsewhere or is cancelled: the press is over either way.
    virtual void OnPointerUp(const PointerEvent&) {}
    // While pressed, each time the touch moves (anywhere on the screen).
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
