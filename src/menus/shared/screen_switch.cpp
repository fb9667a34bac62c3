#include "menus/shared/screen_switch.h"

#include "engine/core/world.h"

namespace screens {

engine::Ref<engine::GameObject> open(engine::World& world, const std::string& path) {
    engine::GameObject* ui = world.findWithTag("UI");
    return world.instantiate(path, ui ? &ui->transform() : nullptr);
}

engine::Ref<engine::GameObject> switchTo(engine::GameObject& current, const std::string& path) {
    engine::World& world = current.world();
    engine::Ref<engine::GameObject> next = open(world, path);
    // A screen that is not there (the engine has logged it) leaves the caller on screen, so the
    // player is never left without a menu.
    if (next) world.destroy(current);
    return next;
}

}  // namespace screens
