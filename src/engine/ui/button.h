#pragma once
// A clickable button. It needs a UiCollider on its object. It swaps its target sprite's name by
// state (normal / hover / pressed / disabled; an empty name keeps the normal one) and runs its
// onClick handlers in order on a click while enabled. `handlerName` names the game operation the
// button is bound to, so tests and automation can check and find the wiring.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widget.h"

namespace engine {

class Sprite;

class Button : public Component, public PointerTarget {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    bool isEnabled = true;
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPress;    // pointer went down on the button
    std::vector<std::function<void()>> onRelease;  // that press ended (on the button or not)
    std::string handlerName;
    // The sprite that shows the state; empty: the Sprite on this object, if any.
    Ref<Sprite> target;

    // Adds a click handler and records its name (the first name bound is the button's).
    void bind(std::string name, std::function<void()> handler);

    State state() const;
    // Runs the click handlers as a real click would (false when disabled). UiEventSystem calls it.
    bool click();

    void Start() override;
    void LateUpdate() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void applyState();
    bool hovered_ = false;
    bool pressed_ = false;
    State shown_ = State::Normal;
    bool overriding_ = false;  // a state sprite replaced the game's own
    std::string savedSprite_;
};

}  // namespace engine
