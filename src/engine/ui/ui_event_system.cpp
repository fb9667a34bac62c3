/*
 * Turns one frame's touches into pointer calls and messages on UI objects. input collects the UI
 * tree once, hit-tests each touch against it and passes the result by phase to press, drag or
 * release, which share presses_. release goes on to deliverClick when the touch ends on the object
 * it pressed, and click runs the same sequence for a script without a touch. Hover is settled
 * after the touches, and keys come last, so a field selected by this frame's click already gets
 * this frame's typed text.
 */
#include "engine/ui/ui_event_system.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
        path = p->gameObject().name() + "/" + path;
    }
    return path;
}

// The pointer targets on an object, taken before any of them runs: a handler may add components.
std::vector<PointerTarget*> targetsOf(GameObject& object) {
    std::vector<PointerTarget*> out;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<PointerTarget*>(c.get())) out.push_back(t);
    }
    return out;
}

// Counts a Button that is switched off by isEnabled while its component is enabled; a disabled
// component blocks nothing.
bool hasDisabledButton(const GameObject& object) {
    for (Button* b : object.getComponents<Button>()) {
        if (b->enabled() && !b->isEnabled) return true;
    }
    return false;
}

GameObject* topmost(const UiTree& tree, glm::vec2 ui) {
    // The last collider in the tree is drawn on top, so the search runs backwards and stops at the
    // first hit.
    for (auto it = tree.colliders.rbegin(); it != tree.colliders.rend(); ++it) {
        if (it->collider->contains(ui)) return &it->collider->gameObject();
    }
    return nullptr;
}

bool usable(GameObject* object) { return object && !object->destroying() && object->activeInHierarchy(); }

}  // namespace

GameObject* UiEventSystem::hitTest(World& world, glm::vec2 uiPoint) const {
    UiTree tree;
    tree.collect(world);
    return topmost(tree, uiPoint);
}

GameObject* UiEventSystem::hovered() const { return hovered_.get(); }

TextInput* UiEventSystem::focusedTextInput() const {
    // focused_ is not cleared when an edit ends, so each read checks that the field is still
    // selected and active.
    TextInput* t = focused_.get();
    return t && t->isSelected() && t->isActiveAndEnabled() ? t : nullptr;
}

void UiEventSystem::input(World& world) {
    pointerOverUi_ = false;
    InputState* in = world.system<InputState>();
    UiTree tree;
    tree.collect(world);

    std::set<int> seen;
    bool hoverSet = false;
    GameObject* hover = nullptr;
    glm::vec2 hoverAt{0.0f};
    if (in) {
        // A copy: a click handler may change the touches (an automation script does).
        const std::vector<Touch> touches = in->touches();
        for (const Touch& t : touches) {
            const glm::vec2 ui = space_.toUi(t.screenPos);
            GameObject* hit = topmost(tree, ui);
            if (hit) pointerOverUi_ = true;
            seen.insert(t.id);
            const bool ending = t.phase == Touch::Ended || t.phase == Touch::Canceled;
            // Hover follows the first touch that is not ending, even when that one is over
            // nothing; a second finger does not take it over.
            if (!ending && !hoverSet) {
                hover = hit, hoverAt = ui, hoverSet = true;
            }
            const bool known = presses_.count(t.id) != 0;
            switch (t.phase) {
                case Touch::Began:
                    // The id is still held from a press whose end was not seen. It is closed
                    // without a click before press overwrites the entry.
                    if (known) release(t.id, ui, nullptr);
                    press(t.id, hit, ui);
                    break;
                case Touch::Moved:
                case Touch::Stationary:
                    // A touch first seen moving (its Began was missed) presses where it is.
                    if (!known)
                        press(t.id, hit, ui);
                    else
                        drag(t.id, ui);
                    break;
                case Touch::Ended:
                    if (known) release(t.id, ui, hit);
                    break;
                case Touch::Canceled:
                    if (known) release(t.id, ui, nullptr);
                    break;
            }
        }
    }
    // Touches that vanished without an end (the input was cleared) are cancelled.
    std::vector<int> lost;
    // The ids are gathered first because release erases from presses_, which would break this
    // loop.
    for (const auto& [id, p] : presses_) {
        if (!seen.count(id)) lost.push_back(id);
    }
    for (int id : lost) release(id, presses_[id].last, nullptr);
    setHover(hover, hoverAt);

    if (TextInput* field = focusedTextInput(); field && in) {
        // Text goes in before the keys are looked at, so letters typed in the same frame as Return
        // are part of what is submitted.
        if (!in->typedText().empty()) field->insertText(in->typedText());
        if (in->getKeyDown(Key::Backspace)) field->backspace();
        if (in->getKeyDown(Key::Return))
            field->submit();
        else if (in->getKeyDown(Key::Escape))
            field->setSelected(false);
    }
}

void UiEventSystem::press(int id, GameObject* hit, glm::vec2 ui) {
    // A press on empty space is recorded too. The id is then known, so sliding from there onto a
    // button does not press it.
    presses_[id] = Press{Ref<GameObject>(hit), ui};
    // Pressing anywhere but the field being edited ends the edit.
    if (TextInput* field = focusedTextInput(); field && &field->gameObject() != hit) field->setSelected(false);
    if (!hit) return;
    const PointerEvent e{id, ui};
    for (PointerTarget* t : targetsOf(*hit)) t->OnPointerDown(e);
    hit->sendMessage("OnPress", 1);
}

void UiEventSystem::drag(int id, glm::vec2 ui) {
    Press& p = presses_[id];
    if (ui == p.last) return;
    p.last = ui;
    // Drags go to the object that was pressed, not to the one now under the touch, so a slider
    // keeps following outside its box.
    GameObject* target = p.target.get();
    if (!usable(target)) return;
    const PointerEvent e{id, ui};
    for (PointerTarget* t : targetsOf(*target)) t->OnPointerDrag(e);
}

void UiEventSystem::release(int id, glm::vec2 ui, GameObject* hitNow) {
    // The target is copied and the entry erased before any handler runs, so the press is already
    // over if a handler comes back into this class.
    const Ref<GameObject> pressed = presses_[id].target;
    presses_.erase(id);
    GameObject* target = pressed.get();
    if (!target) return;
    const PointerEvent e{id, ui};
    for (PointerTarget* t : targetsOf(*target)) t->OnPointerUp(e);
    target->sendMessage("OnPress", 0);
    // usable is asked after the up handlers, since one of them may have hidden or destroyed the
    // object. A null hitNow never matches, which is how a cancel avoids the click.
    if (hitNow == target && usable(target)) deliverClick(*target, e);
}

void UiEventSystem::deliverClick(GameObject& object, const PointerEvent& e) {
    for (PointerTarget* t : targetsOf(object)) t->OnPointerClick(e);
    if (!hasDisabledButton(object)) object.sendMessage("OnClick");
    if (auto* field = object.getComponent<TextInput>(); field && field->enabled()) {
        // The old field must be deselected before focused_ changes; afterwards focusedTextInput
        // could no longer find it.
        if (TextInput* old = focusedTextInput(); old && old != field) old->setSelected(false);
        focused_ = field;
    }
}

void UiEventSystem::setHover(GameObject* object, glm::vec2 ui) {
    GameObject* old = hovered_.get();
    if (old == object) return;
    const PointerEvent e{0, ui};
    if (usable(old)) {
        for (PointerTarget* t : targetsOf(*old)) t->OnPointerExit(e);
    }
    hovered_ = Ref<GameObject>(object);
    if (object) {
        for (PointerTarget* t : targetsOf(*object)) t->OnPointerEnter(e);
    }
}

// Makes no hit test, so an object covered by another one is still clicked.
bool UiEventSystem::click(GameObject& object) {
    const std::string path = pathOf(object);
    if (object.destroying() || !object.activeInHierarchy()) {
        logWarning("UI: cannot click " + path + ": it is not active");
        return false;
    }
    const UiCollider* box = nullptr;
    // With several enabled boxes the last one counts, and its centre becomes the point of the
    // click.
    for (UiCollider* c : object.getComponents<UiCollider>()) {
        if (c->enabled()) box = c;
    }
    if (!box) {
        logWarning("UI: cannot click " + path + ": it has no enabled UiCollider");
        return false;
    }
    if (hasDisabledButton(object)) {
        logWarning("UI: cannot click " + path + ": its button is disabled");
        return false;
    }
    const glm::vec2 at = glm::vec2(object.transform().TransformPoint(glm::vec3(box->center, 0.0f)));
    // The id -1 is not entered in presses_, so touches held at the same time keep their presses.
    const PointerEvent e{-1, at};
    if (TextInput* field = focusedTextInput(); field && &field->gameObject() != &object) field->setSelected(false);
    for (PointerTarget* t : targetsOf(object)) t->OnPointerDown(e);
    object.sendMessage("OnPress", 1);
    for (PointerTarget* t : targetsOf(object)) t->OnPointerUp(e);
    object.sendMessage("OnPress", 0);
    deliverClick(object, e);
    return true;
}

}  // namespace engine
