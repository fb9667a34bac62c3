#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"

namespace engine {
class World;
}

// The loading overlay "SubMenus/LoadingMenu": the title art, dimmed, with "加载中" and dots that
// keep moving. It belongs to the scene that is active when it opens, so the scene change that
// follows removes it. Opened as the menu scene is first entered it would stay over the menus,
// so it goes by itself after a moment.
class LoadingMenuManager : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.8f;  // real time, as the game may be paused
    static constexpr float kDotSeconds = 0.25f;

    engine::Ref<engine::GameObject> clipart;
    engine::Ref<engine::Label> indicator;

    void Update() override;

private:
    float shownSeconds_ = 0.0f;
};

engine::GameObject& buildLoadingMenu(engine::World& world);
