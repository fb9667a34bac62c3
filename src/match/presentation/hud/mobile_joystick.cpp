/*
 * Turns one touch into knob movement and stick axes. touchId_ is the whole state: pointer down
 * claims it, drags and lifts with another id are ignored, and release() clears it.
 */
#include "match/presentation/hud/mobile_joystick.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_state.h"

void MobileJoystick::OnPointerDown(const engine::PointerEvent& e) {
    if (held()) return;  // a second finger on the stick does not take it over
    touchId_ = e.touchId;
    follow(e.uiPosition);
}

void MobileJoystick::OnPointerDrag(const engine::PointerEvent& e) {
    if (held() && e.touchId == touchId_) follow(e.uiPosition);
}

void MobileJoystick::OnPointerUp(const engine::PointerEvent& e) {
    if (held() && e.touchId == touchId_) release();
}

void MobileJoystick::follow(glm::vec2 uiPosition) {
    const glm::vec2 centre(transform().position());
    const glm::vec2 offset = boundary.clamp(uiPosition - centre);
    if (engine::GameObject* k = knob.get()) k->transform().setLocalPosition(glm::vec3(offset, 0.0f));
    if (auto* in = world().system<engine::InputState>()) in->holdStick(axesFor(offset, boundary, deadZone));
}

void MobileJoystick::release() {
    // Hiding and then destroying the stick calls this twice; only the first call after a touch
    // gives the axes back.
    if (!held()) return;
    touchId_ = -1;
    if (engine::GameObject* k = knob.get()) k->transform().setLocalPosition(glm::vec3(0.0f));
    if (auto* in = world().system<engine::InputState>()) in->releaseStick();
}

glm::vec2 MobileJoystick::axesFor(glm::vec2 offset, const Boundary& boundary, float deadZone) {
    const glm::vec2 half = boundary.halfSize();
    // A boundary without width or height would make the division below divide by zero.
    if (half.x <= 0.0f || half.y <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 axes = glm::clamp((boundary.clamp(offset) - boundary.centre()) / half, -1.0f, 1.0f);
    // With limits of ±110, an offset of (55, 0) gives 0.5, while (11, 0) gives 0.1, under the
    // default 0.12, and reads as rest.
    if (glm::length(axes) < deadZone) return glm::vec2(0.0f);
    return axes;
}
