/*
 * Turns pointer positions into a 0..1 value and shows it through a sprite's fill and a thumb.
 * Pointer input goes through setValue, and LateUpdate redraws so that box or reference changes
 * show too.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_collider.h"

namespace engine {

void Slider::setValue(float v) {
    if (std::isnan(v)) v = 0.0f;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // Five steps leave four gaps: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
        v = std::round(v * steps) / steps;
    }
    // Compared after snapping, so dragging within one step runs no handlers.
    if (v == value_) return;
    value_ = v;
    applyVisuals();
    const auto handlers = onChange;
    for (const auto& h : handlers) {
        if (h) h(value_);
    }
}

void Slider::LateUpdate() { applyVisuals(); }

void Slider::OnPointerDown(const PointerEvent& e) { setFromPointer(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { setFromPointer(e); }

void Slider::setFromPointer(const PointerEvent& e) {
    const UiCollider* box = gameObject().getComponent<UiCollider>();
    if (!box || box->size.x <= 0.0f) return;
    const Transform& t = transform();
    const float sx = t.lossyScale().x;
    if (std::abs(sx) < 1e-6f) return;
    // Undoes rotation, then scale, to reach the box's own units. A box 200 wide centred on 0 has
    // left = -100, so x = 50 gives 0.75.
    const glm::vec3 local = glm::inverse(t.rotation()) * (glm::vec3(e.uiPosition, t.position().z) - t.position());
    const float left = box->center.x - box->size.x * 0.5f;
    setValue((local.x / sx - left) / box->size.x);
}

void Slider::applyVisuals() {
    if (Sprite* fg = foreground.get()) fg->fillAmount = value_;
    GameObject* knob = thumb.get();
    const UiCollider* box = gameObject().getComponent<UiCollider>();
    // The position is in the slider's local space, which fits only a direct child.
    if (knob && box && knob->transform().parent() == &transform()) {
        glm::vec3 p = knob->transform().localPosition();
        p.x = box->center.x - box->size.x * 0.5f + value_ * box->size.x;
        knob->transform().setLocalPosition(p);
    }
}

}  // namespace engine
