#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class World;
}

// The loading overlay "SubMenus/LoadingMenu". It has no behaviour: it belongs to the scene that
// is active when it opens, so the scene change that follows removes it.
class LoadingMenuManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> clipart;
};

engine::GameObject& buildLoadingMenu(engine::World& world);
