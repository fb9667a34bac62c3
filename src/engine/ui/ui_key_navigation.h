#pragma once
// The menus by keyboard (and a pad's stick through the same keys): the arrow keys move a focus
// frame to the nearest clickable control in that direction, Tab steps through the controls in
// reading order (top to bottom, left to right, wrapping), and Return or Space clicks the one in
// focus exactly as a pointer click would (UiEventSystem::click).
//
// Which controls: the enabled buttons and other clickable objects that a pointer could reach. When
// an overlay covers the screen with a click-blocking box (a dialog, a pause menu), only the controls
// drawn above that box take part, so focus never lands on a menu hidden behind a dialog. A subtree
// whose root carries UiKeyIgnore (the match's on-screen stick and buttons, which the same keys
// steer) never takes part. While a text field is being edited, the keys belong to it.
//
// The first key press with nothing in focus only shows the frame, on the first control of the
// screen drawn last, leaving out bars (UiKeyBar); it never clicks. The frame is a root object of the active scene, made when first needed.
//
// Add it after UiEventSystem: it clicks through it and reads this frame's keys from InputState.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;
class World;

// Marks a subtree the keyboard focus leaves alone.
class UiKeyIgnore : public Component {};
// Marks a bar that stays on screen over the menus (the header): its controls can take the focus,
// but the focus never starts there.
class UiKeyBar : public Component {};

class UiKeyNavigation : public EngineSystem {
public:
    // The sprite name of the frame drawn round the focused control.
    static constexpr const char* kFrameSprite = "UiFocusFrame";

    void input(World& world) override;

    GameObject* focused() const { return focused_.get(); }
    // Puts the focus on `object` (for tests and scripts); false when it is not a control now.
    bool focus(World& world, GameObject& object);

    // A control that can take the focus, with its box centre in UI units.
    struct Control {
        GameObject* object;
        glm::vec2 centre;
        glm::vec2 size;
        int screen;  // higher: a screen drawn later
        bool onBar;  // inside a UiKeyBar
    };
    // This frame's focusable controls, in reading order.
    static std::vector<Control> controls(World& world);
    // The control to move to from `from` in direction `step` (unit, UI axes: y up); -1 when none.
    static int nearestInDirection(const std::vector<Control>& controls, glm::vec2 from, glm::vec2 step);
    // Where the focus starts: the first control of the screen drawn last, off the bars when there
    // is one there; -1 when there is none at all.
    static int startingControl(const std::vector<Control>& controls);

private:
    void moveFocus(World& world, const std::vector<Control>& all, int index);
    void placeFrame(World& world, const Control* on);

    Ref<GameObject> focused_;
    Ref<GameObject> frame_;
    bool wasTyping_ = false;  // a text field was being edited last frame
};

}  // namespace engine
