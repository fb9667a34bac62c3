/*
 * Shows a short message that closes itself. The opener stores the text in the shared message
 * string and Start copies it into the label, so the text has to be set before the toast starts.
 * Start then hands over to Hold, whose timer ends in CloseDialog; the button reaches the same
 * CloseDialog after opening the achievements screen.
 */
#include "menus/dialogs/toast_dialog.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/screens/achievements_menu.h"
#include "menus/shared/screen_switch.h"

using engine::GameObject;

void ToastDialogManager::Start() {
    world().setTimeScale(1.0f);
    if (GameObject* b = background.get()) dialog_layout::scaleIn(*b, kScaleInSeconds);
    if (engine::Label* l = messageLabel.get()) l->text = message;
    Hold();
}

// On real time: a screen that pauses the game after the toast opened must not keep it up for good.
void ToastDialogManager::Hold() {
    invoke("Hold", kHoldSeconds, ui_kit::call(*this, &ToastDialogManager::CloseDialog), /*unscaled=*/true);
}

void ToastDialogManager::CloseDialog() {
    // The timer and the button both end here, so a second call must find nothing to do while the
    // object is already being destroyed.
    if (!gameObject().destroying()) world().destroy(gameObject());
}

void ToastDialogManager::OpenAchievementMenu() {
    openAchievementsFromPopUp(world());
    CloseDialog();
}

engine::Ref<GameObject> ToastDialogManager::open(engine::World& world, const std::string& text) {
    message = text;
    return screens::open(world, kToastPath);
}

GameObject& buildToast(engine::World& w) {
    GameObject& root = w.createObject("Toast");
    auto& toast = root.addComponent<ToastDialogManager>();
    GameObject& background = ui_kit::uiObject(w, "background", &root, {0.0f, -300.0f});
    ui_kit::panel(background, {900.0f, 200.0f}, dialog_layout::kBodyColour).depth = dialog_layout::kOverlayDepth;
    toast.background = &background;
    // The label is built empty because Start fills it from message.
    toast.messageLabel = &ui_kit::childLabel(w, "messageLabel", background, {0.0f, 40.0f}, "", 44);
    ui_kit::textButton(w, background, "OpenAchievementMenuButton", {0.0f, -50.0f}, {260.0f, 70.0f}, "成就",
                       dialog_layout::kActionColour, "OpenAchievementMenu",
                       ui_kit::call(toast, &ToastDialogManager::OpenAchievementMenu), 34);
    return root;
}
