/*
 * Lays out one clickable card per court and gives the listener handles to the card panels and the
 * name label, which it repaints whenever the choice changes. Start marks the stored court, and
 * later clicks change only chosenStadium and the display. The store is written on continue alone,
 * so leaving by back drops an unconfirmed click. Both exits read the shared menu state to pick the
 * next screen, then overwrite it, so the reading has to come first.
 */
#include "menus/screens/stadium_select_menu.h"

#include <string>

#include "competitions/setup/versus_menu.h"
#include "content/stadium_looks.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_texture.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/screens/main_menu.h"
#include "menus/screens/selection_menu.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

const glm::vec4 kChosenColour{0.95f, 0.7f, 0.15f, 1.0f};
const glm::vec4 kCardColour{0.08f, 0.12f, 0.22f, 0.85f};
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};

}  // namespace

void StadiumSelectMenuListener::Start() { mark(stadiums::getSelectedStadium(GameContext::of(world()).store)); }

void StadiumSelectMenuListener::Update() {
    // The key goes through the button's own handler, so both ways out leave the same menu state
    // behind.
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void StadiumSelectMenuListener::StadiumButton(int stadium) {
    // Refused before mark runs, so chosenStadium, which continue later writes to the store, keeps
    // its last value.
    if (!stadiums::isKnownStadium(stadium)) {
        engine::logWarning("StadiumSelectMenu: there is no court " + std::to_string(stadium) +
                           "; the choice is unchanged");
        return;
    }
    mark(stadium);
}

// Expects a known court, as the look is fetched by number with no check here. Nothing is stored.
void StadiumSelectMenuListener::mark(int stadium) {
    chosenStadium = stadium;
    // Every panel is repainted, so the previously marked one needs no remembering: choosing court
    // 1 after court 0 gives panel 1 the chosen colour and returns panel 0 to the plain one. A
    // panel whose handle is empty is skipped.
    for (int i = 0; i < kStadiumCount; ++i) {
        if (engine::Sprite* panel = stadiumPanels[static_cast<size_t>(i)].get())
            panel->color = i == stadium ? kChosenColour : kCardColour;
    }
    if (engine::Label* l = stadiumName.get()) l->text = stadium_looks::look(stadium).name;
}

// Both conditions count: quick match mode alone does not show that the player came through the
// competition selection. It reads previousState, so it gives the right answer only until an exit
// overwrites that field.
bool StadiumSelectMenuListener::onQuickMatchRoute() {
    const GameContext& ctx = GameContext::of(world());
    return ctx.modes.mode == GameMode::QUICK_MATCH && ctx.menu.previousState == MenuState::SELECTION_MENU;
}

void StadiumSelectMenuListener::continueButtonClicked() {
    GameContext& ctx = GameContext::of(world());
    // Stored ahead of the branch, so the choice is kept on either route.
    stadiums::setSelectedStadium(ctx.store, chosenStadium);
    if (onQuickMatchRoute()) {
        // As the main menu's quick match does, so the menu scene reopens the right screen.
        ctx.menu.state = MenuState::VERSUS_MENU;
        ctx.menu.previousState = MenuState::STADIUM_SELECTION_MENU;
        screens::switchTo(gameObject(), kVersusMenuPath);
        return;
    }
    ctx.menu.state = MenuState::MAIN_MENU;
    ctx.menu.previousState = MenuState::STADIUM_SELECTION_MENU;
    screens::switchTo(gameObject(), kMainMenuPath);
}

void StadiumSelectMenuListener::backButtonClicked() {
    MenuManagerState& menu = GameContext::of(world()).menu;
    // Read into a local because previousState is replaced below, while the answer is still needed
    // for the path. Using one value for both the state and the path keeps them in agreement.
    const bool fromSelection = menu.previousState == MenuState::SELECTION_MENU;
    menu.state = fromSelection ? MenuState::SELECTION_MENU : MenuState::MAIN_MENU;
    menu.previousState = MenuState::STADIUM_SELECTION_MENU;
    screens::switchTo(gameObject(), fromSelection ? kSelectionMenuPath : kMainMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = StadiumSelectMenuListener;

const glm::vec2 kCardSize{500.0f, 560.0f};
// Wider than a card by 60, which is the gap between neighbours.
constexpr float kCardStep = 560.0f;
const glm::vec2 kPictureSize{460.0f, 230.0f};
// The backgrounds are four times as wide as tall and the floors taller than wide: each card shows
// the middle of both in the picture's shape.
const glm::vec4 kBackdropCrop{0.25f, 0.0f, 0.5f, 1.0f};
// The strip is centred, since 0.345 + 0.31 / 2 = 0.5. Full width by 0.31 of the height fills the
// 2:1 picture undistorted when the floor is about 0.62 times as wide as it is tall.
const glm::vec4 kFloorCrop{0.0f, 0.345f, 1.0f, 0.31f};

void picture(engine::World& w, GameObject& card, const std::string& name, glm::vec2 at, const std::string& texture,
             glm::vec4 crop, glm::vec4 tint) {
    GameObject& g = ui_kit::uiObject(w, name, &card, at);
    auto& t = g.addComponent<engine::UiTexture>();
    t.texturePath = texture;
    t.size = kPictureSize;
    t.uvRect = crop;
    t.color = tint;
}

void addStadiumCard(engine::World& w, GameObject& row, L& listener, int stadium) {
    const stadium_looks::StadiumLook& look = stadium_looks::look(stadium);
    const std::string n = std::to_string(stadium);
    // Centres the row on its parent for any number of courts: with three, the offsets would be
    // -560, 0 and 560; with two, -280 and 280.
    const glm::vec2 at{(static_cast<float>(stadium) - 0.5f * (L::kStadiumCount - 1)) * kCardStep, 0.0f};
    GameObject& card = ui_kit::uiObject(w, "Stadium" + n, &row, at);
    listener.stadiumPanels[static_cast<size_t>(stadium)] = &ui_kit::panel(card, kCardSize, kCardColour);
    picture(w, card, "StadiumBackdrop" + n, {0.0f, 145.0f}, look.previewBackdrop, kBackdropCrop, look.backdropTint);
    picture(w, card, "StadiumFloor" + n, {0.0f, -95.0f}, look.previewFloor, kFloorCrop, glm::vec4(1.0f));
    ui_kit::childLabel(w, "StadiumTitle" + n, card, {0.0f, -245.0f}, look.name, 40);
    // The click handler holds a handle instead of the reference, so a click that finds the
    // listener gone does nothing.
    engine::Ref<L> ref(&listener);
    ui_kit::clickable(card, kCardSize).bind("StadiumButton", [ref, stadium] {
        if (L* l = ref.get()) l->StadiumButton(stadium);
    });
}

}  // namespace

GameObject& buildStadiumSelectMenu(engine::World& w) {
    GameObject& root = w.createObject("StadiumSelectMenu");
    auto& listener = root.addComponent<L>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 340.0f}, "选择球场", 80, kGold);
    GameObject& row = ui_kit::uiObject(w, "stadiumButtons", &root, {0.0f, -20.0f});
    for (int s = 0; s < L::kStadiumCount; ++s) addStadiumCard(w, row, listener, s);
    // Created without text; mark fills in the name of the chosen court.
    listener.stadiumName = &ui_kit::childLabel(w, "stadiumName", root, {0.0f, -400.0f}, "", 44, kGold);
    ui_kit::textButton(w, root, "backButton", {-800.0f, -450.0f}, {240.0f, 96.0f}, "返回", dialog_layout::kCancelColour,
                       "backButtonClicked", ui_kit::call(listener, &L::backButtonClicked), 40);
    ui_kit::textButton(w, root, "continueButton", {800.0f, -450.0f}, {240.0f, 96.0f}, "继续",
                       dialog_layout::kConfirmColour, "continueButtonClicked",
                       ui_kit::call(listener, &L::continueButtonClicked), 40);
    return root;
}

void registerStadiumSelectMenu(engine::World& world) {
    world.registerResource(kStadiumSelectMenuPath, buildStadiumSelectMenu);
}
