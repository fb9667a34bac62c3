/*
 * Shows a question whose content and answer events live in the world's GameContext, not in the
 * dialog. The static open writes the message, the close flag and the prize there, then
 * instantiates the dialog, and Start copies them into the widgets. OK invokes the confirm event,
 * the close cross drops its listeners, and a tap on the backdrop only destroys the dialog. Since
 * the fields are shared per world, a later open overwrites what an earlier one set.
 */
#include "menus/dialogs/alert_dialog.h"

#include "content/menu_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {
// Where the message sits with and without the prize line under it.
constexpr glm::vec3 kMessageWithPrize{0.0f, 88.0f, 0.0f};
constexpr glm::vec3 kMessageAlone{0.0f, 27.0f, 0.0f};
}  // namespace

AlertDialogFields& AlertDialogManager::fields(engine::World& world) { return GameContext::of(world).alertDialog; }

engine::Ref<GameObject> AlertDialogManager::open(engine::World& world, const std::string& descriptionText,
                                                 bool enableCloseButton, int prizeValue) {
    // The fields are filled before the dialog is instantiated because Start reads them from the
    // context; the dialog receives no arguments of its own.
    AlertDialogFields& f = fields(world);
    f.descriptionText = descriptionText;
    f.enableCloseButton = enableCloseButton;
    f.prizeValue = prizeValue;
    return screens::open(world, kAlertDialogPath);
}

void AlertDialogManager::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    const AlertDialogFields& f = ctx.alertDialog;
    // With the flag off, OK is the one control left that closes the dialog.
    if (!f.enableCloseButton) {
        if (GameObject* close = closeButton.get()) w.destroy(*close);
        // A question that must be answered: the backdrop does not close it either.
        if (auto* backdrop = gameObject().getComponent<engine::Button>()) backdrop->isEnabled = false;
    }
    if (engine::Label* message = descriptionLabel.get()) message->text = f.descriptionText;
    if (GameObject* body = alertBoxBody.get()) dialog_layout::scaleIn(*body, kScaleInSeconds);
    // A question about a fee for something that pays no prize shows no prize line.
    showPrizeLine(ctx.menu.state == MenuState::SELECTION_MENU && f.prizeValue > 0);
}

// Moves the message along with the prize line so the panel stays balanced. A prize of 50 over the
// selection menu shows "50" and puts the message at y 88; a prize of 0, or any other menu state,
// hides the line and puts it at y 27.
void AlertDialogManager::showPrizeLine(bool on) {
    const AlertDialogFields& f = fields(world());
    if (GameObject* line = winningAmountWidget.get()) line->SetActive(on);
    if (engine::Label* prize = totalWinningAmount.get()) prize->text = on ? std::to_string(f.prizeValue) : "";
    if (engine::Label* message = descriptionLabel.get())
        message->transform().setLocalPosition(on ? kMessageWithPrize : kMessageAlone);
}

void AlertDialogManager::okButtonClicked() {
    engine::logInfo("ok button taped on alertbox");
    AlertDialogFields& f = fields(world());
    // Listeners run while the dialog still exists, and it is destroyed only after they return. The
    // confirm listeners are not cleared here; each subscriber removes its own.
    f.AlertDialogConfirmButtonClicked.invoke();
    f.AlertDialogCancelButtonClicked.clear();
    world().destroy(gameObject());
}

void AlertDialogManager::closeButtonClicked() {
    engine::logInfo("cancel button click");
    // Dropping the confirm listeners without invoking them keeps this question's asker from being
    // answered by the OK of a later dialog.
    fields(world()).AlertDialogConfirmButtonClicked.clear();
    world().destroy(gameObject());
}

// Leaves the event listeners subscribed, unlike the close button, so openers have to unsubscribe
// themselves.
void AlertDialogManager::destory() { world().destroy(gameObject()); }

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildAlertDialog(engine::World& w) {
    using A = AlertDialogManager;
    GameObject& root = dialog_layout::dimmedRoot(w, "AlertDialog");
    auto& dialog = root.addComponent<A>();

    // A tap on the dimmed backdrop closes the dialog without an answer; the body keeps its taps.
    root.addComponent<engine::Button>().bind("destory", ui_kit::call(dialog, &A::destory));
    GameObject& body = dialog_layout::body(w, root, {860.0f, 540.0f});
    // The collider has the panel's size, so taps beside the controls stop at the body and do not
    // reach the backdrop's button. Change both sizes together.
    body.addComponent<engine::UiCollider>().size = {860.0f, 540.0f};
    dialog.alertBoxBody = &body;
    ui_kit::childLabel(w, "Title", body, {0.0f, 200.0f}, "提示", 52);

    // Only a starting position: showPrizeLine sets it again from Start.
    engine::Label& message = ui_kit::childLabel(w, "descriptionLabel", body, {0.0f, 27.0f}, "", 42);
    message.width = 720.0f;
    dialog.descriptionLabel = &message;

    GameObject& prize = ui_kit::uiObject(w, "winningAmountWidget", &body, {0.0f, -60.0f});
    dialog.winningAmountWidget = &prize;
    ui_kit::childLabel(w, "PrizeCaption", prize, {-90.0f, 0.0f}, "奖金", 40);
    ui_kit::addSprite(ui_kit::uiObject(w, "PrizeCoin", &prize, {0.0f, 0.0f}), menu_sprites::kCoins, {56.0f, 56.0f},
                      ui_kit::kWhite);
    engine::Label& amount =
        ui_kit::childLabel(w, "totalWinningAmount", prize, {50.0f, 0.0f}, "", 44, {1.0f, 0.85f, 0.2f, 1.0f});
    // Left alignment lets longer amounts grow away from the coin, whose right edge is at 28 while
    // the text begins at 50.
    amount.alignment = engine::Label::Alignment::Left;
    dialog.totalWinningAmount = &amount;

    ui_kit::textButton(w, body, "okButton", {0.0f, -190.0f}, {300.0f, 96.0f}, "确定", dialog_layout::kConfirmColour,
                       "okButtonClicked", ui_kit::call(dialog, &A::okButtonClicked));
    dialog.closeButton = &dialog_layout::closeCross(w, body, {390.0f, 230.0f}, "closeButtonClicked",
                                                    ui_kit::call(dialog, &A::closeButtonClicked));
    return root;
}

void registerAlertDialog(engine::World& world) { world.registerResource(kAlertDialogPath, buildAlertDialog); }
