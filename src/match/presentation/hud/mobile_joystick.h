#pragma once
// MobileJoystick: the on-screen stick on the object tagged "MobileJoystick". A touch (or the
// mouse) that goes down on it drags the knob inside `boundary`; while held, the knob's offset is
// what the axes "Horizontal" and "Vertical" read (InputState::holdStick), so the ball samples it
// like any other stick. The end of the touch, hiding the stick or removing it gives the axes back.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/widget.h"
#include "match/presentation/hud/boundary.h"

class MobileJoystick : public engine::Component, public engine::PointerTarget {
public:
    Boundary boundary;                     // where the knob's centre may go, from the stick's centre
    engine::Ref<engine::GameObject> knob;  // moved with the touch, back to the centre on release
    // Offsets shorter than this fraction of the boundary read as a stick at rest (exactly 0),
    // so a resting thumb does not wake the defender guarding a standing carrier.
    float deadZone = 0.12f;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDisable() override { release(); }
    void OnDestroy() override { release(); }

    bool held() const { return touchId_ >= 0; }
    // The axes for a knob offset (UI units, from the stick's centre), each -1..1.
    static glm::vec2 axesFor(glm::vec2 offset, const Boundary& boundary, float deadZone);

private:
    void follow(glm::vec2 uiPosition);
    void release();
    int touchId_ = -1;
};
