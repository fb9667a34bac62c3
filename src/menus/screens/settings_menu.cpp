/*
 * Shows the saved options on an overlay and writes a change back as soon as a row is clicked. The
 * layout creates the widgets with fixed looks, and Start then sets them from GameContext. After
 * that the toggle sprites carry the on and off state: a click flips the sprite and passes the
 * result to the controller. The two resets ask through the shared confirm dialog and act when its
 * event comes back, with one flag telling which reset was meant.
 */
#include "menus/screens/settings_menu.h"

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localisation/language_selector.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/screens/publisher_row.h"
#include "menus/screens/tutorial_menu.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

engine::Ref<GameObject> SettingsMenuListener::open(engine::World& world) {
    return screens::open(world, kSettingsMenuPath);
}

// Fills in what the layout could not know. Each widget ref is checked, so a row left out of the
// layout is skipped.
void SettingsMenuListener::Start() {
    GameContext& ctx = GameContext::of(world());
    ctx.constants.loadMySelectedTeam();
    engine::logInfo("SettingsMenuListener: settings menu called. ");
    // The flag sprite is named after the team, so the team has to be loaded first. This replaces
    // the name the layout gave it.
    if (engine::Sprite* flag = selectedTeam.get()) flag->spriteName = ctx.constants.mySelectedTeam;
    const ControllerScript& c = ctx.controller;
    if (engine::Sprite* s = musicStatus.get()) s->spriteName = ui_kit::toggleSprite(c.isSoundOn());
    if (engine::Sprite* s = shareStatus.get()) s->spriteName = ui_kit::toggleSprite(c.isFacebookSharingEnabled());
    if (engine::Sprite* s = everyPlayStatus.get()) s->spriteName = ui_kit::toggleSprite(c.isEveryPlayOn());
    if (engine::Sprite* s = autoReplayStatus.get()) s->spriteName = ui_kit::toggleSprite(c.isAutoReplayEnabled());
    if (GameObject* h = hand.get()) h->SetActive(false);
    showLanguage();
}

// Each language is named in itself, so a player who cannot read the current one finds theirs.
void SettingsMenuListener::showLanguage() {
    // The choice is between two names: whatever is not EN shows as Chinese.
    const bool english = LanguageSelector::current(world()) == LanguageSelector::Language::EN;
    if (engine::Label* l = languageLabel.get()) l->text = english ? "English" : "中文";
}

// Flips between the two languages. The label is redrawn after the choice, because showLanguage
// reads the current language back.
void SettingsMenuListener::LanguageButtonClicked() {
    const bool english = LanguageSelector::current(world()) == LanguageSelector::Language::EN;
    LanguageSelector::choose(world(), english ? LanguageSelector::Language::CN : LanguageSelector::Language::EN);
    showLanguage();
}

// Keeps a confirm click that comes after the overlay is closed from reaching this listener.
void SettingsMenuListener::OnDestroy() {
    AlertDialogManager::fields(world()).AlertDialogConfirmButtonClicked.unsubscribe(*this);
}

// flipToggle changes the sprite and returns the new state, so sprite and setting move together.
// Without the sprite the setting does not change.
void SettingsMenuListener::MusicStatus() {
    if (engine::Sprite* s = musicStatus.get())
        GameContext::of(world()).controller.toggleSoundOnOff(ui_kit::flipToggle(*s));
}

void SettingsMenuListener::facebookShareStatus() {
    if (engine::Sprite* s = shareStatus.get())
        GameContext::of(world()).controller.toggleFacebookSharingOnOff(ui_kit::flipToggle(*s) ? 1 : 0);
}

// Changing the recording switch sets the replay switch to the same value, on or off. A click on
// the replay row changes the replay alone.
void SettingsMenuListener::EveryPlayStatus() {
    engine::Sprite* s = everyPlayStatus.get();
    if (!s) return;
    ControllerScript& c = GameContext::of(world()).controller;
    const bool on = ui_kit::flipToggle(*s);
    c.EveryPlayOnOff(on ? 1 : 0);
    // Automatic replays follow the recording.
    if (engine::Sprite* replay = autoReplayStatus.get()) replay->spriteName = ui_kit::toggleSprite(on);
    // Stands outside the check above, which covers just the sprite, so the replay setting follows
    // even when its row is absent.
    c.AutoReplayOnOff(on ? 1 : 0);
}

void SettingsMenuListener::AutoEveryPlayReplayStatus() {
    if (engine::Sprite* s = autoReplayStatus.get())
        GameContext::of(world()).controller.AutoReplayOnOff(ui_kit::flipToggle(*s) ? 1 : 0);
}

// Opens the team screen first and then removes the overlay and the main menu beneath it, since
// screens::open, unlike switchTo, takes no screen to replace.
void SettingsMenuListener::ChangeTeam() {
    engine::World& w = world();
    MenuManagerState& menu = GameContext::of(w).menu;
    menu.state = MenuState::TEAM_SELECTION_MENU;
    screens::open(w, "Menus/RegionTeamSelectionMenu");
    menu.previousState = MenuState::SETTING_MENU;
    w.destroy(gameObject());
    // Found by its tag, as the overlay holds no ref to the main menu; with none in the world there
    // is nothing to remove.
    if (GameObject* mainMenu = w.findWithTag("MainMenu")) w.destroy(*mainMenu);
}

void SettingsMenuListener::ResetKnockout() { askToReset(true); }

void SettingsMenuListener::ResetTournament() { askToReset(false); }

// Records which reset is being asked about, as the confirm event carries no hint of it. Nothing is
// reset until the answer comes.
void SettingsMenuListener::askToReset(bool knockout) {
    engine::World& w = world();
    isKnockoutAlertDialog = knockout;
    OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
    confirm.unsubscribe(*this);  // one answer per question
    confirm.subscribe(*this, ui_kit::call(*this, &SettingsMenuListener::AlertDialogConfirmButtonClicked));
    AlertDialogManager::open(w, knockout ? kKnockoutResetText : kTournamentResetText, true);
}

void SettingsMenuListener::AlertDialogConfirmButtonClicked() {
    GameContext& ctx = GameContext::of(world());
    // The answer is for this question only: a later dialog opened elsewhere resets nothing.
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    // The flag still holds the latest question, because askToReset writes it before every dialog
    // it opens.
    if (isKnockoutAlertDialog)
        ctx.ko.SuddenDeathQuitAndResetStaticVariables();
    else
        ctx.constants.tournamentQuitAndResetStaticVariables();
    ctx.menu.state = MenuState::SETTING_MENU;
}

// Opens on top, so the settings are still there beneath it.
void SettingsMenuListener::OpenTutorial() { screens::open(world(), kTutorialMenuPath); }

void SettingsMenuListener::CloseDialog() { world().destroy(gameObject()); }

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using S = SettingsMenuListener;

// Unlike the button rows of the other menus, each entry carries its own position, so a new one
// needs a free spot chosen by hand.
struct ActionButton {
    const char* name;
    const char* caption;
    const char* handler;
    void (S::*fn)();
    glm::vec2 at;
};

const ActionButton kActions[] = {
    {"ChangeTeamButton", "更换球队", "ChangeTeam", &S::ChangeTeam, {-300.0f, 130.0f}},
    {"ResetKnockoutButton", "重置淘汰赛", "ResetKnockout", &S::ResetKnockout, {-300.0f, -10.0f}},
    {"ResetTournamentButton", "重置锦标赛", "ResetTournament", &S::ResetTournament, {-300.0f, -130.0f}},
    {"TutorialButton", "教程", "OpenTutorial", &S::OpenTutorial, {-300.0f, -250.0f}},
};

}  // namespace

// Stores the widgets in the listener's refs as it goes; Start reads them, so a widget that shows
// saved state must be assigned here.
GameObject& buildSettingsMenu(engine::World& w) {
    GameObject& root = dialog_layout::dimmedRoot(w, "SettingsMenu");
    auto& settings = root.addComponent<S>();
    GameObject& body = dialog_layout::body(w, root, {1240.0f, 760.0f});
    ui_kit::childLabel(w, "Title", body, {0.0f, 320.0f}, "设置", 60);

    GameObject& flag = ui_kit::uiObject(w, "selectedTeam", &body, {-300.0f, 240.0f});
    settings.selectedTeam = &ui_kit::addSprite(flag, "MyTeam", {150.0f, 100.0f}, ui_kit::kWhite);
    for (const ActionButton& a : kActions)
        ui_kit::textButton(w, body, a.name, a.at, {360.0f, 96.0f}, a.caption, dialog_layout::kActionColour, a.handler,
                           ui_kit::call(settings, a.fn), 40);

    GameObject& switches = ui_kit::uiObject(w, "Switches", &body, {280.0f, 0.0f});
    // toggleRow returns the row's sprite, which is kept as the place to show and flip the state.
    // The four rows are 120 apart, from 180 down to -180.
    settings.musicStatus = &ui_kit::toggleRow(w, switches, "MusicOption", "MusicStatus", {0.0f, 180.0f}, "音乐",
                                              ui_kit::call(settings, &S::MusicStatus));
    settings.shareStatus = &ui_kit::toggleRow(w, switches, "ShareOption", "facebookShareStatus", {0.0f, 60.0f}, "分享",
                                              ui_kit::call(settings, &S::facebookShareStatus));
    settings.everyPlayStatus = &ui_kit::toggleRow(w, switches, "EveryPlayOption", "EveryPlayStatus", {0.0f, -60.0f},
                                                  "录像", ui_kit::call(settings, &S::EveryPlayStatus));
    settings.autoReplayStatus =
        &ui_kit::toggleRow(w, switches, "AutoReplayOption", "AutoEveryPlayReplayStatus", {0.0f, -180.0f}, "自动回放",
                           ui_kit::call(settings, &S::AutoEveryPlayReplayStatus));

    ui_kit::childLabel(w, "LanguageCaption", switches, {-210.0f, -290.0f}, "语言", 38).alignment =
        engine::Label::Alignment::Left;
    // Keeps the label inside the button, so showLanguage can change the caption later. The text
    // given here lasts until Start.
    settings.languageLabel = ui_kit::textButton(w, switches, "LanguageButton", {150.0f, -290.0f}, {200.0f, 76.0f},
                                                "中文", dialog_layout::kActionColour, "LanguageButtonClicked",
                                                ui_kit::call(settings, &S::LanguageButtonClicked), 36)
                                 .gameObject()
                                 .getComponentInChildren<engine::Label>();

    buildPublisherRow(w, body, {0.0f, -345.0f});

    // Lies 40 in from the right and top edges of the 1240 by 760 body, whose corner is at (620,
    // 380); resize the two together.
    dialog_layout::closeCross(w, body, {580.0f, 340.0f}, "CloseDialog", ui_kit::call(settings, &S::CloseDialog));
    // Points at the left edge of the change-team button, which is 360 wide around x = -300 and so
    // begins at -480. Start hides it.
    GameObject& hand = ui_kit::uiObject(w, "hand", &body, {-480.0f, 130.0f});
    ui_kit::addSprite(hand, "HudArrow", {64.0f, 64.0f}, ui_kit::kWhite);
    settings.hand = &hand;
    return root;
}

void registerSettingsMenu(engine::World& world) { world.registerResource(kSettingsMenuPath, buildSettingsMenu); }
