/*
 * Covers the whole screen with a dimmed panel and a window that says the tournament is lost. The
 * button's handler, on the root object, resets the tournament and loads the menu scene.
 */
#include "competitions/results/lost_menu.h"

#include "content/trophy_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "menus/dialogs/dialog_layout.h"
#include "profile/controller_script.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {
constexpr int kMenuDepth = 120;  // above the tournament's result screen
}

void LostMenuListener::QuitTournament() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(1.0f);  // the result screen underneath froze the game
    // State and standings are set before the load, so the menu scene starts from the finished
    // reset.
    ctx.menu.state = MenuState::MAIN_MENU;
    ctx.constants.tournamentQuitAndResetStaticVariables();
    ControllerScript::LoadMenuScene(w);
}

GameObject& buildLostMenu(engine::World& w) {
    using ui_kit::uiObject;
    GameObject& root = w.createObject("LostMenu");
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.75f}).depth = kMenuDepth;
    // As large as the screen, so that clicks beside the window land here and not on the result
    // screen underneath.
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    auto& m = root.addComponent<LostMenuListener>();

    GameObject& window = uiObject(w, "Window", &root, glm::vec2(0.0f));
    ui_kit::panel(window, {900.0f, 680.0f}, {0.08f, 0.09f, 0.14f, 1.0f});
    dialog_layout::scaleIn(window, 0.4f);
    GameObject& cup = uiObject(w, "Trophy", &window, {0.0f, 150.0f});
    // The grey comes from the tint alone; the sprite itself is trophy_sprites::kTrophy.
    ui_kit::addSprite(cup, trophy_sprites::kTrophy, {220.0f, 220.0f}, {0.42f, 0.44f, 0.5f, 1.0f});
    ui_kit::childLabel(w, "Title", window, {0.0f, -20.0f}, "遗憾出局", 72, {0.95f, 0.35f, 0.3f, 1.0f});
    ui_kit::childLabel(w, "Message", window, {0.0f, -110.0f}, "这次没能夺冠，下次再来！", 40);
    ui_kit::textButton(w, window, "QuitTournament", {0.0f, -240.0f}, {360.0f, 110.0f}, "主菜单",
                       dialog_layout::kActionColour, "QuitTournament",
                       ui_kit::call(m, &LostMenuListener::QuitTournament), 44);
    return root;
}

void registerLostMenu(engine::World& world) { world.registerResource(kLostMenuPath, buildLostMenu); }
