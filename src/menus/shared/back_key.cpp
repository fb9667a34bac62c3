/*
 * Reads Escape for the menus and withholds it while the name in the header bar is being edited.
 */
#include "menus/shared/back_key.h"

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "menus/screens/header_menu.h"

namespace menu_keys {

namespace {

bool isTypingName(engine::World& w) {
    engine::GameObject* header = w.findWithTag("HeaderMenu");
    auto* bar = header ? header->getComponent<HeaderBarListener>() : nullptr;
    // Without a header object or its listener this is false, so Escape still counts.
    return bar && bar->isEditingName();
}

}  // namespace

bool backKeyPressed(engine::World& world) {
    auto* input = world.system<engine::InputState>();
    return input && input->getKeyDown(engine::Key::Escape) && !isTypingName(world);
}

}  // namespace menu_keys
