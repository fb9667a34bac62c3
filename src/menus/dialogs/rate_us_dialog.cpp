/*
 * Asks the player for a rating and closes on either answer. Both buttons end in the same private
 * close, but only "rate now" opens the store page and marks the game as rated in the GameContext.
 */
#include "menus/dialogs/rate_us_dialog.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/shared/android_native_constants.h"
#include "menus/shared/menu_services.h"
#include "profile/game_context.h"

using engine::GameObject;

void RateUsMenuListener::Start() {
    // On unscaled time: the summary under it has stopped the match clock.
    if (GameObject* body = alertBoxBody.get()) dialog_layout::scaleIn(*body, kScaleInSeconds);
}

void RateUsMenuListener::RateNowButtonClicked() {
    menu_services::openPage(world(), AndroidNativeConstants::ratepopubUrl);
    // The tap itself counts as rating: nothing here waits for the page or learns what the player
    // did there.
    GameContext::of(world()).controller.userHasRatedApp();
    close();
}

// Leaves the rated mark untouched, so this answer does not rule out a later prompt.
void RateUsMenuListener::LaterButtonClicked() { close(); }

void RateUsMenuListener::close() {
    // A second tap in the frame of the first finds the object already being destroyed and does
    // nothing.
    if (!gameObject().destroying()) world().destroy(gameObject());
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildRateUsDialog(engine::World& w) {
    using R = RateUsMenuListener;
    // The dim has no button of its own, so the player has to pick one of the two answers.
    GameObject& root = dialog_layout::dimmedRoot(w, "RateUsDialog");
    auto& dialog = root.addComponent<R>();

    GameObject& body = dialog_layout::body(w, root, {860.0f, 520.0f});
    dialog.alertBoxBody = &body;
    ui_kit::childLabel(w, "Title", body, {0.0f, 190.0f}, "喜欢这个游戏吗？", 52);
    engine::Label& message =
        ui_kit::childLabel(w, "descriptionLabel", body, {0.0f, 50.0f}, "花一点时间给我们评分吧！\n谢谢你的支持。", 40);
    message.width = 720.0f;

    // Centres at -190 and 190 with a width of 320 leave a gap of 60 between the buttons and 80 to
    // each panel edge.
    ui_kit::textButton(w, body, "RateNowButton", {-190.0f, -170.0f}, {320.0f, 96.0f}, "现在评分",
                       dialog_layout::kConfirmColour, "RateNowButtonClicked",
                       ui_kit::call(dialog, &R::RateNowButtonClicked));
    ui_kit::textButton(w, body, "LaterButton", {190.0f, -170.0f}, {320.0f, 96.0f}, "以后再说",
                       dialog_layout::kCancelColour, "LaterButtonClicked",
                       ui_kit::call(dialog, &R::LaterButtonClicked));
    return root;
}

void registerRateUsDialog(engine::World& world) { world.registerResource(kRateUsDialogPath, buildRateUsDialog); }
