#include "menus/screens/loading_menu.h"

#include "engine/core/world.h"

engine::GameObject& buildLoadingMenu(engine::World& world) {
    engine::GameObject& root = world.createObject("LoadingMenu");
    engine::GameObject& picture = world.createObject("clipart", &root.transform());
    root.addComponent<LoadingMenuManager>().clipart = picture.ref();
    return root;
}
