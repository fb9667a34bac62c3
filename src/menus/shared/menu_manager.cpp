#include "menus/shared/menu_manager.h"

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_components.h"
#include "menus/screens/main_menu.h"
#include "menus/shared/menu_music_controller.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"
#include "profile/menu_state.h"

void MenuManager::Start() {
    GameContext& ctx = GameContext::of(world());
    if (world().findWithTag("UI")) {
        menu_services::sendAnalyticsEvent("mainmenu:firsttimeplaying");
        ctx.constants.isfirstTime = false;
    }
    const auto screen = menuScreenFor(ctx.menu.state, ctx.modes.mode, ctx.wc.wcMatchNumber, ctx.wc.wcknockoutMatch);
    if (screen) {
        engine::logInfo("MenuManager: opening " + *screen);
        if (!screens::open(world(), *screen) && *screen != kMainMenuPath) {
            // A screen that is not in this build: the main menu rather than an empty scene.
            engine::logWarning("MenuManager: " + *screen + " is not available; opening the main menu");
            screens::open(world(), kMainMenuPath);
        }
    } else {
        engine::logInfo("MenuManager: no menu for this state");
    }
    if (ctx.controller.isSoundOn()) {
        if (auto* music = MenuMusicController::instance(world())) music->play();
    }
}

void MenuManager::AddMoney() {
    engine::logInfo("发起视频请求");
    if (!addMoneyReward_) {
        // The video may end after this menu is gone (a scene load): the reward reaches the
        // run's profile through the world, never through this component.
        engine::World* w = &world();
        addMoneyReward_ = [w] { GameContext::of(*w).constants.AddCoins(kAddMoneyVideoCoins); };
    }
    ADManager::ShowAD(world(), ADManager::ADName::AddMoneyVideo, addMoneyReward_);
}

void MenuManager::setVisibleAnimated(engine::GameObject& itemsWidget) {
    auto& grow = itemsWidget.addComponent<engine::ScaleTween>();
    grow.to = itemsWidget.transform().localScale();
    grow.from = {0.0f, grow.to.y, grow.to.z};
    grow.duration = kGrowInSeconds;
    grow.ease = "";  // the library's default
    itemsWidget.transform().setLocalScale(grow.from);
}
