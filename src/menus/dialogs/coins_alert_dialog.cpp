/*
 * Tells the player how many coins an item still needs and offers a video for more. The static open
 * stores the item and price in the world's GameContext, and Starter later works out the shortfall
 * from them and fills the labels. The video is a round trip: the button only asks the host, and
 * the coins are added when the host's message comes back to this object. The dialog therefore has
 * to stay alive until that answer to pay the reward.
 */
#include "menus/dialogs/coins_alert_dialog.h"

#include "content/menu_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

CoinsAlertFields& CoinsAlertMenuListener::fields(engine::World& world) { return GameContext::of(world).coinsAlert; }

engine::Ref<GameObject> CoinsAlertMenuListener::open(engine::World& world, const std::string& itemName, int itemCost) {
    // Written before instantiation, because Starter reads the item and price from the context.
    CoinsAlertFields& f = fields(world);
    f.itemName = itemName;
    f.itemCost = itemCost;
    return screens::open(world, kCoinsAlertDialogPath);
}

std::string CoinsAlertMenuListener::neededCoinsMessage(int neededCoins) {
    return std::to_string(neededCoins) + " 需要更多的。\n看视频 或者\n快速模式赚取硬币.";
}

// Registered in Awake, so the object can take the host's message before Start has run.
void CoinsAlertMenuListener::Awake() {
    onMessage("Video_CallBack", [this](const engine::MessageArg&) { Video_CallBack(); });
}

void CoinsAlertMenuListener::Start() {
    if (GameObject* body = alertBoxBody.get()) dialog_layout::scaleIn(*body, kScaleInSeconds);
    Starter();
}

void CoinsAlertMenuListener::Starter() {
    GameContext& ctx = GameContext::of(world());
    const CoinsAlertFields& f = ctx.coinsAlert;
    // A price of 100 with 70 coins gives 30. The difference is not clamped, so openers should show
    // the dialog only when the balance is below the price; 130 coins would read as -30.
    ctx.constants.neededCoins = f.itemCost - ctx.constants.getCoins();
    // Overwrites the current menu state; OK later passes on whatever state it finds as the
    // previous one.
    ctx.menu.state = MenuState::INSUFFICIENT_COINS_MENU;
    if (engine::Label* l = itemNameLabel.get()) l->text = f.itemName;
    if (engine::Label* l = itemCostLabel.get()) l->text = std::to_string(f.itemCost);
    if (engine::Label* l = descriptionLabel.get()) l->text = neededCoinsMessage(ctx.constants.neededCoins);
}

void CoinsAlertMenuListener::OKButtonClicked() {
    MenuManagerState& menu = GameContext::of(world()).menu;
    engine::logInfo("CURRENT STATE " + menuStateName(menu.state) + "  " + menuStateName(MenuState::SELECTION_MENU));
    if (menu.state == MenuState::SELECTION_MENU) engine::logInfo("destory selection menu ");
    // Only the previous state is recorded here. The cross closes the dialog without touching
    // either state.
    menu.previousState = menu.state;
    world().destroy(gameObject());
}

void CoinsAlertMenuListener::WatchVideoAdsClicked() {
    // No coins are granted on the request. If the host cannot be called, the dialog stays open and
    // the player can try again or leave.
    if (!menu_services::callHost(world(), "Video")) {
        engine::logWarning("Coins dialog: the rewarded video could not be requested");
        return;
    }
    engine::logInfo("SHOWAD");
}

void CoinsAlertMenuListener::CancelButtonClicked() { world().destroy(gameObject()); }

void CoinsAlertMenuListener::Video_CallBack() {
    GameConstants& constants = GameContext::of(world()).constants;
    // Adds to the balance read at this moment, not the one seen at opening, so coins gained in
    // between are kept: 70 becomes 90.
    constants.updateCoins(constants.getCoins() + kVideoRewardCoins);
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildCoinsAlertDialog(engine::World& w) {
    using C = CoinsAlertMenuListener;
    // The host addresses its "video watched" answer to this object by name.
    GameObject& root = dialog_layout::dimmedRoot(w, "CoinsAlertDialog");
    // The root gets no button, so the dim swallows taps outside the panel without closing the
    // dialog.
    auto& dialog = root.addComponent<C>();

    GameObject& body = dialog_layout::body(w, root, {900.0f, 600.0f});
    dialog.alertBoxBody = &body;
    ui_kit::addSprite(ui_kit::uiObject(w, "AlertIcon", &body, {-330.0f, 220.0f}), menu_sprites::kAlert, {72.0f, 72.0f},
                      ui_kit::kWhite);
    dialog.itemNameLabel = &ui_kit::childLabel(w, "itemNameLabel", body, {0.0f, 220.0f}, "", 52);

    GameObject& price = ui_kit::uiObject(w, "Price", &body, {0.0f, 130.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, "PriceCoin", &price, {-40.0f, 0.0f}), menu_sprites::kCoins, {56.0f, 56.0f},
                      ui_kit::kWhite);
    engine::Label& cost =
        ui_kit::childLabel(w, "itemCostLabel", price, {0.0f, 0.0f}, "", 46, {1.0f, 0.85f, 0.2f, 1.0f});
    // The price grows to the right from 0, clear of the coin, whose right edge is at -12.
    cost.alignment = engine::Label::Alignment::Left;
    dialog.itemCostLabel = &cost;

    engine::Label& message = ui_kit::childLabel(w, "descriptionLabel", body, {0.0f, -5.0f}, "", 38);
    message.width = 760.0f;
    dialog.descriptionLabel = &message;

    // The "+20" is plain text; keep it equal to kVideoRewardCoins.
    ui_kit::textButton(w, body, "WatchVideoButton", {-200.0f, -200.0f}, {340.0f, 96.0f}, "看视频 +20",
                       dialog_layout::kActionColour, "WatchVideoAdsClicked",
                       ui_kit::call(dialog, &C::WatchVideoAdsClicked));
    ui_kit::textButton(w, body, "OKButton", {200.0f, -200.0f}, {300.0f, 96.0f}, "确定", dialog_layout::kConfirmColour,
                       "OKButtonClicked", ui_kit::call(dialog, &C::OKButtonClicked));
    dialog_layout::closeCross(w, body, {410.0f, 260.0f}, "CancelButtonClicked",
                              ui_kit::call(dialog, &C::CancelButtonClicked));
    return root;
}

void registerCoinsAlertDialog(engine::World& world) {
    world.registerResource(kCoinsAlertDialogPath, buildCoinsAlertDialog);
}
