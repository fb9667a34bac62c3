/*
 * Builds the bar above the menus and handles its buttons, coin count and name field. Awake loads
 * the saved team and Start shows it; after that Update refreshes the coins each frame, while a
 * changed team is shown when updateTeam is called. A name edit passes from the text input's
 * callbacks to the listener, which swaps the save icon and stores the name. The save button and
 * the input share the frame number of the last ended edit, which lets one press both end an edit
 * and save it.
 */
#include "menus/screens/header_menu.h"

#include <string>

#include "content/menu_sprites.h"
#include "content/trophy_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_key_navigation.h"
#include "engine/ui/ui_space.h"
#include "menus/screens/settings_menu.h"
#include "menus/shared/android_native_constants.h"
#include "menus/shared/menu_manager.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/tutor_guide_hooks.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;

namespace {
constexpr int kHeaderDepth = 50;  // above the menus, below the overlays
}

// The team is loaded here so that mySelectedTeam is filled in by the time Start reads it for the
// flag.
void HeaderBarListener::Awake() {
    GameContext& ctx = GameContext::of(world());
    ctx.constants.loadMySelectedTeam();
    ctx.constants.getPlayerName();
    ctx.constants.getPlayerAge();
}

void HeaderBarListener::Start() {
    // The team's stored string doubles as the name of its flag sprite.
    if (engine::Sprite* flag = teamFlag.get()) flag->spriteName = GameContext::of(world()).constants.mySelectedTeam;
    Starter();
}

// Polling each frame lets the count follow coins gained or spent anywhere, with no call from the
// code that changes them.
void HeaderBarListener::Update() { showCoins(); }

void HeaderBarListener::showCoins() {
    if (engine::Label* l = coinsLabel.get()) l->text = std::to_string(GameContext::of(world()).constants.getCoins());
}

void HeaderBarListener::Starter() {
    GameContext& ctx = GameContext::of(world());
    const std::string name = ctx.constants.getPlayerName();
    if (engine::Label* l = NameLabel.get()) {
        l->text = name;
        if (auto* field = l->gameObject().getComponent<engine::TextInput>()) field->setText(name);
    }
    showCoins();
}

void HeaderBarListener::homeButtonClicked() {
    MenuManagerState& menu = GameContext::of(world()).menu;
    // On the main menu there is nowhere to go, so the press must not reload the scene.
    if (menu.state == MenuState::MAIN_MENU) return;
    // The menu manager opens the menu that the state names when the scene starts, so this has to
    // come before the load.
    menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(world());
}

void HeaderBarListener::SettingsButtonClicked() {
    menu_services::sendAnalyticsEvent("mainmenu:settings");
    SettingsMenuListener::open(world());
    setTutorGuideState(world(), TutorGuideState::CHANGE_TEAM);
}

void HeaderBarListener::RateUsButtonClicked() {
    GameContext::of(world()).controller.userHasRatedApp();
    menu_services::openPage(world(), AndroidNativeConstants::ratepopubUrl);
}

void HeaderBarListener::FacebookButtonClicked() {
    menu_services::sendAnalyticsEvent("mainmenu:facebookbutton");
    AndroidNativeConstants::OpenFacebookPage(world());
}

// Changes just the icon: the tick shows that a press will now save the name. UpdateMyName puts the
// resting icon back.
void HeaderBarListener::edittingMyName() {
    if (engine::Sprite* s = saveName.get()) s->spriteName = menu_sprites::kTick;
}

void HeaderBarListener::UpdateMyName() {
    engine::Label* l = NameLabel.get();
    if (!l) return;
    // Saves what the label shows at this moment, so the typed text has to be in the label before
    // this is called.
    GameContext::of(world()).store.setString(keys::playerName, l->text);
    if (engine::Sprite* s = saveName.get()) s->spriteName = menu_sprites::kMore;
}

bool HeaderBarListener::isEditingName() const {
    engine::Label* l = NameLabel.get();
    auto* field = l ? l->gameObject().getComponent<engine::TextInput>() : nullptr;
    // The frame test keeps the answer true for the rest of the frame in which an edit ended, and
    // it turns false on the next one. The starting value of -1 matches no frame, so a bar that was
    // never edited does not count as just edited.
    return (field && field->isSelected()) || nameEditEndedFrame_ == world().frameCount();
}

void HeaderBarListener::nameEditEnded() { nameEditEndedFrame_ = world().frameCount(); }

void HeaderBarListener::updateTeam() {
    GameContext& ctx = GameContext::of(world());
    // Another screen may have stored a new team, so it is read again before the log line and the
    // flag use it.
    ctx.constants.loadMySelectedTeam();
    engine::logInfo("Team change successfully..." + ctx.constants.mySelectedTeam);
    showCoins();
    if (engine::Label* l = NameLabel.get()) l->text = ctx.constants.getPlayerName();
    if (engine::Sprite* flag = teamFlag.get()) flag->spriteName = ctx.constants.mySelectedTeam;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using H = HeaderBarListener;

// A round button with an icon sprite on it (none for an empty name: the caller puts a label).
GameObject& iconButton(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at,
                       const std::string& sprite, const std::string& handler, std::function<void()> fn) {
    // The circle sits on the button object and the icon on a child of its own, drawn smaller at 60
    // against 92. The click area has the circle's size.
    GameObject& g = ui_kit::uiObject(w, name, &parent, at);
    ui_kit::addSprite(g, "HudCircle", {92.0f, 92.0f}, {0.13f, 0.36f, 0.75f, 1.0f});
    if (!sprite.empty())
        ui_kit::addSprite(ui_kit::uiObject(w, name + "Icon", &g, glm::vec2(0.0f)), sprite, {60.0f, 60.0f},
                          ui_kit::kWhite);
    ui_kit::clickable(g, {92.0f, 92.0f}).bind(handler, std::move(fn));
    return g;
}

// The name field: a click starts editing, Return stores the name.
void addNameField(engine::World& w, GameObject& bar, H& header) {
    GameObject& field = ui_kit::uiObject(w, "NameLabel", &bar, {-600.0f, 0.0f});
    ui_kit::panel(field, {360.0f, 76.0f}, {0.0f, 0.0f, 0.0f, 0.35f});
    // The collider matches the panel, so a press anywhere on the field counts, not just one on the
    // text.
    field.addComponent<engine::UiCollider>().size = {360.0f, 76.0f};
    // The panel is 360 wide, which puts its left edge at -180; left-aligned text at -165 therefore
    // starts 15 inside it and grows to the right.
    GameObject& text = ui_kit::uiObject(w, "NameText", &field, {-165.0f, 0.0f});
    engine::Label& label = ui_kit::addLabel(text, "", 38);
    label.alignment = engine::Label::Alignment::Left;
    header.NameLabel = &label;
    auto& input = field.addComponent<engine::TextInput>();
    input.maxLength = H::kNameMaxLength;
    input.label = &label;
    // The input reports both start and end through one flag. The start swaps the icon; the end
    // records the frame that isEditingName compares with.
    input.onSelect.push_back([started = ui_kit::call(header, &H::edittingMyName),
                              ended = ui_kit::call(header, &H::nameEditEnded)](bool editing) {
        if (editing)
            started();
        else
            ended();
    });
    // The submitted text is ignored because UpdateMyName reads the label, which is the one the
    // input was given above.
    input.onSubmit.push_back([call = ui_kit::call(header, &H::UpdateMyName)](const std::string&) { call(); });

    GameObject& save = ui_kit::uiObject(w, "SaveNameButton", &bar, {-370.0f, 0.0f});
    header.saveName = &ui_kit::addSprite(save, menu_sprites::kMore, {72.0f, 72.0f}, ui_kit::kWhite);
    // The handler below keeps these references instead of raw pointers, so it can tell that the
    // input or the header is gone and do nothing.
    engine::Ref<engine::TextInput> inputRef(&input);
    engine::Ref<H> headerRef(&header);
    // The tick ends an edit the way Return does (the press itself may already have ended the
    // edit, as any press outside the field does); at rest the button starts one.
    ui_kit::clickable(save, {72.0f, 72.0f}).bind("UpdateMyName", [inputRef, headerRef] {
        engine::TextInput* in = inputRef.get();
        H* bar = headerRef.get();
        if (!in || !bar) return;
        // While the field is selected, submit leads to UpdateMyName through onSubmit. If the press
        // already ended the edit in this frame, there is nothing left to submit and the name is
        // saved directly. In any other frame the press selects the field.
        if (in->isSelected())
            in->submit();
        else if (bar->isEditingName())
            bar->UpdateMyName();
        else
            in->setSelected(true);
    });
}

// A "+" after the coin count: the menu scene's rewarded video for coins. The menu manager is made
// after this bar, so it is looked up at the press.
void addMoneyButton(engine::World& w, GameObject& bar) {
    GameObject& plus = ui_kit::uiObject(w, "AddMoneyButton", &bar, {520.0f, 0.0f});
    ui_kit::addSprite(plus, "HudCircle", {72.0f, 72.0f}, {0.15f, 0.62f, 0.3f, 1.0f});
    ui_kit::childLabel(w, "AddMoneyLabel", plus, glm::vec2(0.0f), "+", 52);
    // The handler outlives this call, so it copies a pointer to the world rather than holding the
    // local reference. The world has to outlast the button.
    engine::World* world = &w;
    ui_kit::clickable(plus, {72.0f, 72.0f}).bind("AddMoney", [world] {
        if (auto* menu = world->findObjectOfType<MenuManager>())
            menu->AddMoney();
        else
            engine::logWarning("Header bar: no menu manager to ask for the coins video");
    });
}

}  // namespace

GameObject& buildHeaderMenu(engine::World& w) {
    GameObject& root = w.createObject("HeaderMenu");
    root.addComponent<engine::UiKeyBar>();  // reachable by keys, but the focus starts on the menu
    root.setTag("HeaderMenu");
    auto& header = root.addComponent<H>();
    // The bar is 120 high, so placing its centre 60 below the top edge of the UI space makes it
    // touch that edge.
    GameObject& bar = ui_kit::uiObject(w, "Bar", &root, {0.0f, engine::UiSpace::kHeight / 2 - 60.0f});
    ui_kit::panel(bar, {engine::UiSpace::kWidth, 120.0f}, {0.03f, 0.05f, 0.1f, 0.8f}).depth = kHeaderDepth;

    GameObject& flag = ui_kit::uiObject(w, "teamFlag", &bar, {-870.0f, 0.0f});
    // This sprite is a placeholder until Start puts in the flag of the selected team.
    header.teamFlag = &ui_kit::addSprite(flag, menu_sprites::kMyTeamFlag, {120.0f, 80.0f}, ui_kit::kWhite);
    addNameField(w, bar, header);

    GameObject& coins = ui_kit::uiObject(w, "Coins", &bar, {300.0f, 0.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, "CoinsIcon", &coins, {-60.0f, 0.0f}), menu_sprites::kCoins, {64.0f, 64.0f},
                      ui_kit::kWhite);
    engine::Label& count =
        ui_kit::childLabel(w, "coinsLabel", coins, {-15.0f, 0.0f}, "0", 48, {1.0f, 0.85f, 0.2f, 1.0f});
    // Left alignment makes longer counts grow away from the icon, whose right edge is at -60 + 32
    // = -28, with the text starting at -15.
    count.alignment = engine::Label::Alignment::Left;
    header.coinsLabel = &count;
    addMoneyButton(w, bar);

    iconButton(w, bar, "HeaderRateUsButton", {-60.0f, 0.0f}, trophy_sprites::kStar, "RateUsButtonClicked",
               ui_kit::call(header, &H::RateUsButtonClicked));
    // The empty sprite name leaves the circle bare for the letter added next.
    GameObject& facebook = iconButton(w, bar, "HeaderFacebookButton", {60.0f, 0.0f}, "", "FacebookButtonClicked",
                                      ui_kit::call(header, &H::FacebookButtonClicked));
    ui_kit::childLabel(w, "FacebookLabel", facebook, {0.0f, 2.0f}, "f", 56);
    iconButton(w, bar, "HomeButton", {740.0f, 0.0f}, menu_sprites::kHome, "homeButtonClicked",
               ui_kit::call(header, &H::homeButtonClicked));
    iconButton(w, bar, "HeaderSettingsButton", {860.0f, 0.0f}, menu_sprites::kSettings, "SettingsButtonClicked",
               ui_kit::call(header, &H::SettingsButtonClicked));
    return root;
}

// Stores the builder under its path; the bar itself appears when the menu scene instantiates that
// path.
void registerHeaderMenu(engine::World& world) { world.registerResource(kHeaderMenuPath, buildHeaderMenu); }
