/*
 * Derives a button's state from isEnabled and two flags set by the pointer callbacks, and shows it
 * by swapping the target's sprite name. The callbacks apply the change before running handlers,
 * and handler lists are copied first so a handler can edit them.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"

namespace engine {

void Button::bind(std::string name, std::function<void()> handler) {
    if (handlerName.empty()) handlerName = std::move(name);
    onClick.push_back(std::move(handler));
}

// The order is the priority: a pressed button under the pointer shows Pressed, and disabling it
// beats both.
Button::State Button::state() const {
    if (!isEnabled) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Hover;
    return State::Normal;
}

bool Button::click() {
    if (!isEnabled) return false;
    // A copy: a handler may bind more handlers or clear the list.
    const auto handlers = onClick;
    for (const auto& h : handlers) {
        if (h) h();
    }
    return true;
}

void Button::Start() {
    if (!target) target = gameObject().getComponent<Sprite>();
    applyState();
}

void Button::LateUpdate() {
    // isEnabled is a plain field with no setter, so a change to it is noticed here.
    if (state() != shown_) applyState();
}

void Button::applyState() {
    const State now = state();
    Sprite* sprite = target.get();
    if (sprite) {
        const std::string* name = nullptr;
        switch (now) {
            case State::Hover: name = &hoverSprite; break;
            case State::Pressed: name = &pressedSprite; break;
            case State::Disabled: name = &disabledSprite; break;
            case State::Normal: break;
        }
        if (name && !name->empty()) {
            // Keep whatever the game last showed, to put it back on the way to normal.
            if (!overriding_) savedSprite_ = sprite->spriteName;
            overriding_ = true;
            sprite->spriteName = *name;
        } else {
            // With no normal sprite and no override in place, the name is left alone, so the game
            // can change it freely.
            if (!normalSprite.empty())
                sprite->spriteName = normalSprite;
            else if (overriding_)
                sprite->spriteName = savedSprite_;
            overriding_ = false;
        }
    }
    shown_ = now;
}

void Button::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    applyState();
}

void Button::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    applyState();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!isEnabled) return;
    pressed_ = true;
    applyState();
    const auto handlers = onPress;
    for (const auto& h : handlers) {
        if (h) h();
    }
}

void Button::OnPointerUp(const PointerEvent&) {
    // Tests the press, not isEnabled, so a button disabled while held still clears pressed_ and
    // runs onRelease.
    if (!pressed_) return;
    pressed_ = false;
    applyState();
    const auto handlers = onRelease;
    for (const auto& h : handlers) {
        if (h) h();
    }
}

void Button::OnPointerClick(const PointerEvent&) { click(); }

}  // namespace engine
