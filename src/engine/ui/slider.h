#pragma once
// A horizontal slider, value 0..1. Dragging on its UiCollider sets the value from the pointer's
// place along the box; `foreground` (a sprite filled to the value) and `thumb` (moved along the
// box) show it. onChange runs whenever the value actually changes.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widget.h"

namespace engine {

class Sprite;
class GameObject;

class Slider : public Component, public PointerTarget {
public:
    std::vector<std::function<void(float)>> onChange;
    Ref<Sprite> foreground;
    Ref<GameObject> thumb;
    int numberOfSteps = 0;  // 0 or 1: continuous; n > 1 snaps to n evenly spaced values

    float value() const { return value_; }
    // Clamped to 0..1 (NaN reads as 0), snapped to the steps; runs onChange when it changed.
    void setValue(float v);

    void LateUpdate() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerDrag(const PointerEvent&) override;

private:
    void setFromPointer(const PointerEvent& e);
    void applyVisuals();
    float value_ = 0.0f;
};

}  // namespace engine
