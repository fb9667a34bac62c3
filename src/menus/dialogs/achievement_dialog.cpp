/*
 * Runs a short-lived pop-up whose lifetime is its own grow-in animation. The static open
 * instantiates it by path and notes the screen beneath; Start then begins the scaling and closes
 * the pop-up when that finishes. The button can cut this short by leaving for the achievements
 * screen.
 */
#include "menus/dialogs/achievement_dialog.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/button.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/screens/achievements_menu.h"
#include "menus/shared/screen_switch.h"

using engine::GameObject;

namespace {
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
}  // namespace

void AchievementDialogManager::Start() {
    if (GameObject* b = background.get()) {
        dialog_layout::scaleIn(*b, kScaleInSeconds);
        // Looked up only after scaleIn, which adds the tween when the panel has none.
        if (auto* grow = b->getComponent<engine::ScaleTween>())
            grow->onFinished = ui_kit::call(*this, &AchievementDialogManager::CloseDialog);
    } else {
        CloseDialog();  // nothing to show
    }
    // Puts the match clock back to normal speed, whatever it was; the animation itself runs on
    // unscaled time and does not depend on it.
    world().setTimeScale(1.0f);
}

void AchievementDialogManager::CloseDialog() {
    // The button and the end of the animation can both lead here, so a second call must do
    // nothing.
    if (!gameObject().destroying()) world().destroy(gameObject());
}

void AchievementDialogManager::OpenAchievementMenu() {
    // Skipped when the opener named no screen or that screen is already going away.
    if (GameObject* screen = openedOver.get(); screen && !screen->destroying()) world().destroy(*screen);
    openAchievementsFromPopUp(world());
    CloseDialog();
}

engine::Ref<GameObject> AchievementDialogManager::open(engine::World& world, GameObject* over) {
    engine::Ref<GameObject> popUp = screens::open(world, kAchievementDialogPath);
    if (GameObject* p = popUp.get()) {
        if (auto* dialog = p->getComponent<AchievementDialogManager>()) dialog->openedOver = over;
    }
    return popUp;
}

GameObject& buildAchievementDialog(engine::World& w) {
    GameObject& root = w.createObject("AchievementDialog");
    auto& dialog = root.addComponent<AchievementDialogManager>();
    GameObject& background = ui_kit::uiObject(w, "background", &root, {0.0f, 300.0f});
    // A gold rim, so the pop-up stands out from a screen of the same dark blue beneath it.
    ui_kit::panel(background, {816.0f, 216.0f}, kGold).depth = dialog_layout::kOverlayDepth;
    // The body is 16 units smaller than the background each way, which leaves a rim of 8 on every
    // side.
    GameObject& body = ui_kit::uiObject(w, "body", &background, glm::vec2(0.0f));
    ui_kit::panel(body, {800.0f, 200.0f}, dialog_layout::kBodyColour);
    dialog.background = &background;
    ui_kit::childLabel(w, "achievementCaption", background, {0.0f, 40.0f}, AchievementDialogManager::kCaption, 44,
                       kGold);
    ui_kit::textButton(w, background, "OpenAchievementMenuButton", {0.0f, -50.0f}, {260.0f, 70.0f}, "查看",
                       dialog_layout::kActionColour, "OpenAchievementMenu",
                       ui_kit::call(dialog, &AchievementDialogManager::OpenAchievementMenu), 34);
    return root;
}
