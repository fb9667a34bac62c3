/*
 * Builds the half-time card with the goals so far and hooks its one button to a listener on the
 * root.
 */
#include "competitions/results/half_time_menu_listener.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/dialog_layout.h"
#include "profile/game_context.h"

using engine::GameObject;

// Sets the clock running again and removes the whole panel, since the listener sits on the root
// object.
void HalfTimeMenuListener::startButtonClicked() {
    world().setTimeScale(1.0f);
    world().destroy(gameObject());
}

GameObject& buildHalfTimeMenu(engine::World& w) {
    GameObject& root = dialog_layout::dimmedRoot(w, "HalfTimeMenu");
    auto& listener = root.addComponent<HalfTimeMenuListener>();
    GameObject& card = ui_kit::uiObject(w, "Card", &root, glm::vec2(0.0f));
    ui_kit::panel(card, {760.0f, 420.0f});
    ui_kit::childLabel(w, "Title", card, {0.0f, 110.0f}, "半场", 90, {1.0f, 0.8f, 0.25f, 1.0f});
    // The score is read once, while the panel is built, and is not refreshed as long as it stays
    // open.
    const GameContext& ctx = GameContext::of(w);
    ui_kit::childLabel(w, "Score", card, {0.0f, 0.0f},
                       std::to_string(ctx.stats.ownTeamGoals) + " - " + std::to_string(ctx.stats.otherTeamGoals), 64);
    ui_kit::textButton(w, card, "StartButton", {0.0f, -130.0f}, {320.0f, 110.0f}, "开始", {0.15f, 0.62f, 0.3f, 1.0f},
                       "startButtonClicked", ui_kit::call(listener, &HalfTimeMenuListener::startButtonClicked), 52);
    return root;
}

void registerHalfTimeMenu(engine::World& world) { world.registerResource(kHalfTimeMenuPath, buildHalfTimeMenu); }
