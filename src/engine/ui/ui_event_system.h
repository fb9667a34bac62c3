#pragma once
// Pointer input for the UI. Each frame (input hook) it reads the touches from InputState (the
// mouse is one touch), converts them to UI units for the current screen size, finds the topmost
// active object with an enabled UiCollider under each, and tells that object's PointerTarget
// components (Button, Slider, TextInput, game components) about enter / exit, down / up, drag
// and click. A click is a press and a release on the same object. It also sends the messages
// "OnPress" (1 / 0) and "OnClick" to that object, for components that answer by name.
//
// Add it after InputState and after whatever feeds InputState, so it sees this frame's touches.
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/widget.h"

namespace engine {

class GameObject;
class TextInput;
class World;

class UiEventSystem : public EngineSystem {
public:
    void input(World& world) override;

    // The window size in pixels the touches are measured in (default 1920 x 1080).
    void setScreenSize(int width, int height) { space_ = UiSpace::forScreen(width, height); }
    const UiSpace& space() const { return space_; }

    // The topmost clickable object under a point in UI units; nullptr when none.
    GameObject* hitTest(World& world, glm::vec2 uiPoint) const;

    // A touch is over a clickable UI object this frame (game code ignores such touches).
    bool pointerOverUi() const { return pointerOverUi_; }
    GameObject* hovered() const;

    // Clicks `object` as a person would (press, release, click on it), for automation scripts
    // and tests. False, with a log line, when the object could not be clicked: inactive, no
    // enabled UiCollider, or a disabled button.
    bool click(GameObject& object);

    // The text field that is being edited; typed text and Return / Escape / Backspace go to it.
    TextInput* focusedTextInput() const;

private:
    struct Press {
        Ref<GameObject> target;
        glm::vec2 last{0.0f};
    };
    void press(int id, GameObject* hit, glm::vec2 ui);
    void drag(int id, glm::vec2 ui);
    // Ends touch `id`'s press; a click when it ends on the object it pressed (`hitNow`).
    void release(int id, glm::vec2 ui, GameObject* hitNow);
    void deliverClick(GameObject& object, const PointerEvent& e);
    void setHover(GameObject* object, glm::vec2 ui);

    UiSpace space_ = UiSpace::forScreen(1920, 1080);
    std::map<int, Press> presses_;  // by touch id
    Ref<GameObject> hovered_;
    Ref<TextInput> focused_;
    bool pointerOverUi_ = false;
};

}  // namespace engine
