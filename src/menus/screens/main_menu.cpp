/*
 * Builds the hub screen from tables of buttons and answers their clicks. buildMainMenu puts the
 * listener on the root first; the layout helpers then bind buttons to it and fill its refs, which
 * Start uses to set the opening look. A typical handler records in GameContext where the player is
 * going and from where, then replaces this screen by path; training and the profile tools load a
 * scene instead, and settings opens on top. SelectionMenuListener derives from the same listener,
 * so a change to Update or to a shared handler reaches that screen too.
 */
#include "menus/screens/main_menu.h"

#include <string>

#include "ads/ad_manager.h"
#include "content/map_sprites.h"
#include "content/menu_sprites.h"
#include "content/title_art.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_texture.h"
#include "menus/screens/header_menu.h"
#include "menus/screens/settings_menu.h"
#include "menus/shared/android_native_constants.h"
#include "menus/shared/back_key.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/screen_switch.h"
#include "menus/shared/tutor_guide_hooks.h"
#include "profile/competition_progress.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;

namespace {

// Does nothing for a null object or one without a tween, so Start can pass its refs unchecked.
void setTweenEnabled(engine::GameObject* g, bool on) {
    if (!g) return;
    if (auto* t = g->getComponent<engine::TweenComponent>()) t->setEnabled(on);
}

}  // namespace

// The team is loaded before the flag is refreshed, so the refresh comes after the profile's choice
// is known. SelectionMenuListener overrides this with an empty body, so nothing here runs again
// when that screen is created.
void MainMenuListener::Awake() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.constants.loadMySelectedTeam();
    map_sprites::refreshOwnTeamFlag(w);  // a cleared profile is back to the default team
    ctx.controller.playedFirstTime();
    w.setTimeScale(1.0f);  // a match may have left the game paused
}

// Runs after the layout has filled the refs. The hand starts hidden, and the two tweens are put in
// the state wanted on opening, whatever the layout left them in.
void MainMenuListener::Start() {
    if (GameObject* h = hand.get()) h->SetActive(false);
    // The layout leaves the pulse enabled, so this call is what keeps the settings icon still.
    setTweenEnabled(settingButton.get(), false);
    // The counterpart of setEnabled(false) in addMainButtons: the buttons settle from here on and
    // not while the screen is being built.
    setTweenEnabled(mainButtons.get(), true);
}

// SelectionMenuListener does not override this, so a back key seen there asks the game to quit as
// well.
void MainMenuListener::Update() {
    if (!menu_keys::backKeyPressed(world())) return;
    engine::logInfo("Back key: quitting");
    world().requestQuit();
}

// Drops the ref that screens::switchTo returns. Code that needs the opened screen, such as
// startKnockout in the selection menu, calls screens::switchTo itself.
void MainMenuListener::switchTo(const char* path) { screens::switchTo(gameObject(), path); }

// Mode, state and previous state are written before the switch, so they already hold when the
// versus menu is created.
void MainMenuListener::OpenQuickGame() {
    ADManager::ShowAD(world(), ADManager::ADName::QuickStartAD);
    GameContext& ctx = GameContext::of(world());
    ctx.modes.mode = GameMode::QUICK_MATCH;
    ctx.menu.state = MenuState::VERSUS_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    switchTo("Menus/VersusMenu");
}

// The mode is left alone, because the competition is picked on the next screen, whose handlers set
// it.
void MainMenuListener::OpenCareerModeClicked() {
    ADManager::ShowAD(world(), ADManager::ADName::CareerAD);
    menu_services::sendAnalyticsEvent("mainmenu:play");
    GameContext& ctx = GameContext::of(world());
    ctx.menu.state = MenuState::SELECTION_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    switchTo("Menus/SelectionMenu");
}

// Story and map matches are the player's own team's: a profile without one chooses it first.
bool MainMenuListener::teamChosenOrAsked() {
    GameContext& ctx = GameContext::of(world());
    // A profile with a team leaves here with the menu state untouched, and the caller carries on
    // with its own switch.
    if (hasChosenOwnTeam(ctx.store)) return true;
    ctx.menu.state = MenuState::TEAM_SELECTION_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    // This screen has already been switched by the time false is returned, so a caller must return
    // at once. Nothing notes which button was pressed.
    switchTo("Menus/RegionTeamSelectionMenu");
    return false;
}

// The team check comes before the writes below: on false it has already set TEAM_SELECTION_MENU,
// which writing STORY_MENU afterwards would overwrite.
void MainMenuListener::StoryModeButtonClicked() {
    if (!teamChosenOrAsked()) return;
    GameContext& ctx = GameContext::of(world());
    ctx.menu.state = MenuState::STORY_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    ctx.modes.mode = GameMode::STORY;
    switchTo("Menus/StoryModemenu");
}

// Shares the STORY mode and the STORY_MENU state with the story button; what differs is the screen
// opened. The selection menu's world map is another entry, with the WORLDMAP mode and its own
// path.
void MainMenuListener::MapModeButtonClicked() {
    if (!teamChosenOrAsked()) return;
    GameContext& ctx = GameContext::of(world());
    ctx.menu.state = MenuState::STORY_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    ctx.modes.mode = GameMode::STORY;
    switchTo("Menus/MapMenu");
}

// Sets the mode but no menu state, since a gameplay scene is loaded and not a menu.
// SelectionMenuListener has its own function of this name, without the ad; neither is virtual, so
// the class named in the button table decides which one runs.
void MainMenuListener::OpenTraningMatch() {
    ADManager::ShowAD(world(), ADManager::ADName::TrainAD);
    GameContext::of(world()).modes.mode = GameMode::TRAINING;
    ControllerScript::LoadGamePlayScene(world());
}

// Leaves the mode and the menu state as they were.
void MainMenuListener::kitSelectionMenu() {
    ADManager::ShowAD(world(), ADManager::ADName::DressingAD);
    switchTo("Menus/TeamKitMenu");
}

void MainMenuListener::openPlayersAchievementMenu() {
    menu_services::sendAnalyticsEvent("mainmenu:achievementmenu");
    GameContext& ctx = GameContext::of(world());
    ctx.menu.state = MenuState::ACHIEVEMENT_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    switchTo("Menus/PlayerAchievementsMenu");
}

// The selection menu's quick match opens this screen too, with SELECTION_MENU as the previous
// state, so previousState tells the two ways in apart.
void MainMenuListener::openStadiumSelectionMenu() {
    menu_services::sendAnalyticsEvent("mainmenu:stadiummenu");
    GameContext& ctx = GameContext::of(world());
    ctx.menu.state = MenuState::STADIUM_SELECTION_MENU;
    ctx.menu.previousState = MenuState::MAIN_MENU;
    switchTo("Menus/StadiumSelectMenu");
}

void MainMenuListener::SettingsButtonClicked() {
    engine::World& w = world();
    engine::logInfo("AD");
    menu_services::callHost(w, "ShowAD");
    engine::logInfo("AD");
    menu_services::callHost(w, "ShowCP");
    menu_services::sendAnalyticsEvent("mainmenu:settings");
    // Opened on top and not with switchTo, so the main menu stays beneath.
    // SettingsMenuListener::ChangeTeam relies on that and removes both.
    SettingsMenuListener::open(w);
    setTutorGuideState(w, TutorGuideState::CHANGE_TEAM);
}

// The controller is told on the click, before the page opens, so the record does not depend on
// what the player does there. The selection menu's rate button ends up here as well.
void MainMenuListener::RateUsButtonClicked() {
    GameContext::of(world()).controller.userHasRatedApp();
    menu_services::openPage(world(), AndroidNativeConstants::ratepopubUrl);
}

void MainMenuListener::youtubeChannelButtonClicked() {
    menu_services::openPage(world(), menu_services::kVideoChannelPage);
}

void MainMenuListener::FacebookButtonClicked() {
    menu_services::sendAnalyticsEvent("mainmenu:facebookbutton");
    AndroidNativeConstants::OpenFacebookPage(world());
}

void MainMenuListener::LeaderboardButtonClicked() { menu_services::sendAnalyticsEvent("mainmenu:leaderboardButton"); }

void MainMenuListener::RateUsDialog() { menu_services::sendAnalyticsEvent("mainmenu:rateusdialog"); }

// The scene is loaded again after the key is gone, so the menus start afresh without it.
void MainMenuListener::deleteTutorialKey() {
    GameContext::of(world()).store.deleteKey(keys::TutorialGuide);
    ControllerScript::LoadMenuScene(world());
}

// The store is emptied and the competitions are reset before the menu scene loads, so the new
// menus start from the cleared profile. A main menu created then loads the team again in Awake.
void MainMenuListener::clearPlayerPrefs() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.store.deleteAll();
    resetAllCompetitions(ctx, w);  // world cup, sudden death, knockout, tournament
    ControllerScript::LoadMenuScene(w);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = MainMenuListener;

// One row of a button table. The handler string labels the click binding and fn is the method that
// runs; nothing checks that the two agree, so change them together.
struct MenuButton {
    const char* name;
    const char* caption;
    const char* handler;
    void (L::*fn)();
};

// The two columns of the hub, top to bottom, left column first.
const MenuButton kMainButtons[] = {
    {"QuickMatchButton", "快速比赛", "OpenQuickGame", &L::OpenQuickGame},
    {"CareerButton", "比赛模式", "OpenCareerModeClicked", &L::OpenCareerModeClicked},
    {"StoryModeButton", "故事模式", "StoryModeButtonClicked", &L::StoryModeButtonClicked},
    {"MapModeButton", "世界地图", "MapModeButtonClicked", &L::MapModeButtonClicked},
    {"TrainingButton", "训练", "OpenTraningMatch", &L::OpenTraningMatch},
    {"KitButton", "球衣", "kitSelectionMenu", &L::kitSelectionMenu},
    {"StadiumButton", "球场", "openStadiumSelectionMenu", &L::openStadiumSelectionMenu},
    {"AchievementsButton", "成就", "openPlayersAchievementMenu", &L::openPlayersAchievementMenu},
};

// The small buttons along the bottom.
const MenuButton kBottomButtons[] = {
    {"RateUsButton", "评分", "RateUsButtonClicked", &L::RateUsButtonClicked},
    {"YoutubeButton", "视频", "youtubeChannelButtonClicked", &L::youtubeChannelButtonClicked},
    {"FacebookButton", "Facebook", "FacebookButtonClicked", &L::FacebookButtonClicked},
    {"LeaderboardButton", "排行榜", "LeaderboardButtonClicked", &L::LeaderboardButtonClicked},
    {"MoreGamesButton", "更多游戏", "RateUsDialog", &L::RateUsDialog},
};

// Profile tools for testing builds: kept hidden, so a player cannot wipe a profile by a slip.
const MenuButton kProfileTools[] = {
    {"DeleteTutorialKeyButton", "重置引导", "deleteTutorialKey", &L::deleteTutorialKey},
    {"ClearPlayerPrefsButton", "清除数据", "clearPlayerPrefs", &L::clearPlayerPrefs},
};

const glm::vec4 kMainColour{0.13f, 0.36f, 0.75f, 1.0f};
const glm::vec4 kQuickColour{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kSmallColour{0.2f, 0.24f, 0.34f, 0.9f};
// Below every other widget of the menu scene.
constexpr int kBackdropDepth = -10;

// Hands back the button's object and not the Button, as that is what the listener's refs hold.
GameObject& addButton(engine::World& w, GameObject& parent, const MenuButton& b, glm::vec2 at, glm::vec2 size,
                      glm::vec4 colour, L& listener, int fontSize) {
    return ui_kit::textButton(w, parent, b.name, at, size, b.caption, colour, b.handler, ui_kit::call(listener, b.fn),
                              fontSize)
        .gameObject();
}

void addMainButtons(engine::World& w, GameObject& root, L& listener) {
    // Uses the same -20 offset as the ButtonsBand panel, so the buttons stay centred on it. They
    // span 920 by 500 (x from -460 to 460, y from -250 to 250) inside the band's 1040 by 600; move
    // or resize the two together.
    GameObject& group = ui_kit::uiObject(w, "mainButtons", &root, {0.0f, -20.0f});
    // UI widgets take no alpha tween: the buttons come in with a short settle instead.
    auto& fade = group.addComponent<engine::ScaleTween>();
    fade.from = glm::vec3(0.92f);
    fade.to = glm::vec3(1.0f);
    fade.duration = 0.4f;
    fade.ease = "";
    // Held back until Start enables it.
    fade.setEnabled(false);
    listener.mainButtons = &group;
    int i = 0;
    for (const MenuButton& b : kMainButtons) {
        // The first four entries form the left column and the next four the right, with i % 4 as
        // the row. KitButton has i = 5, so it lands at x = 240 and y = 195 - 130 = 65. A ninth
        // entry would have row 0 again and cover TrainingButton.
        const float x = i < 4 ? -240.0f : 240.0f;
        const float y = 195.0f - static_cast<float>(i % 4) * 130.0f;
        addButton(w, group, b, {x, y}, {440.0f, 110.0f}, i == 0 ? kQuickColour : kMainColour, listener, 46);
        ++i;
    }
}

void addBottomRow(engine::World& w, GameObject& root, L& listener) {
    GameObject& row = ui_kit::uiObject(w, "BottomButtons", &root, {0.0f, -440.0f});
    int i = 0;
    for (const MenuButton& b : kBottomButtons) {
        // Buttons 220 wide every 240 leave gaps of 20. The five centres run from -560 to 400; a
        // sixth at 640 would reach x = 750 and run into the settings icon, which begins at 712.
        GameObject& g = addButton(w, row, b, {-560.0f + static_cast<float>(i) * 240.0f, 0.0f}, {220.0f, 80.0f},
                                  kSmallColour, listener, 32);
        // The string is built to compare the text, as == on two const char pointers would compare
        // addresses. Renaming this handler in the table would leave moreGamesButton empty.
        if (std::string(b.handler) == "RateUsDialog") listener.moreGamesButton = &g;
        ++i;
    }
    GameObject& settings = ui_kit::uiObject(w, "SettingButton", &row, {760.0f, 0.0f});
    ui_kit::addSprite(settings, menu_sprites::kSettings, {96.0f, 96.0f}, ui_kit::kWhite);
    // The click area is given separately from the sprite, so keep both sizes equal when the icon
    // changes.
    ui_kit::clickable(settings, {96.0f, 96.0f})
        .bind("SettingsButtonClicked", ui_kit::call(listener, &L::SettingsButtonClicked));
    // Grows to 1.12 in 0.6 seconds and back again while enabled; Start switches it off.
    auto& pulse = settings.addComponent<engine::ScaleTween>();
    pulse.from = glm::vec3(1.0f);
    pulse.to = glm::vec3(1.12f);
    pulse.duration = 0.6f;
    pulse.loopStyle = engine::LoopType::PingPong;
    listener.settingButton = &settings;

    GameObject& tools = ui_kit::uiObject(w, "ProfileTools", &root, {-760.0f, -340.0f});
    int t = 0;
    for (const MenuButton& b : kProfileTools)
        addButton(w, tools, b, {0.0f, static_cast<float>(t++) * -70.0f}, {220.0f, 60.0f}, kSmallColour, listener, 28);
    // Hides both tools through their parent. They are still built and bound, the second 70 below
    // the first.
    tools.SetActive(false);
}

// The game's title art behind everything, the header bar included, with a dark band behind the
// buttons so their captions read on the picture.
void addBackdrop(engine::World& w, GameObject& root) {
    auto& art = ui_kit::uiObject(w, "Backdrop", &root, glm::vec2(0.0f)).addComponent<engine::UiTexture>();
    art.texturePath = title_art::kTitleArtPath;
    art.size = {1920.0f, 1080.0f};
    art.depth = kBackdropDepth;
    ui_kit::panel(ui_kit::uiObject(w, "ButtonsBand", &root, {0.0f, -20.0f}), {1040.0f, 600.0f}).depth = kBackdropDepth;
}

}  // namespace

// The listener must exist before the helpers run, since they bind its methods and fill its refs.
GameObject& buildMainMenu(engine::World& w) {
    GameObject& root = w.createObject("MainMenu");
    // The settings overlay finds this screen by the tag when the player changes team.
    root.setTag("MainMenu");
    auto& listener = root.addComponent<L>();
    addBackdrop(w, root);
    engine::Label& title =
        ui_kit::childLabel(w, "Title", root, {0.0f, 380.0f}, "OPEN COURT", 110, {1.0f, 0.8f, 0.25f, 1.0f});
    title.effect = engine::Label::Effect::Outline;
    title.effectColor = {0.2f, 0.08f, 0.02f, 1.0f};
    title.effectDistance = {4.0f, 4.0f};
    addMainButtons(w, root, listener);
    addBottomRow(w, root, listener);
    // Sits on the lower part of the quick-match button, whose centre is (-240, 175) on the root.
    // Start hides it.
    GameObject& hand = ui_kit::uiObject(w, "hand", &root, {-240.0f, 140.0f});
    ui_kit::addSprite(hand, "HudArrow", {64.0f, 64.0f}, ui_kit::kWhite);
    listener.hand = &hand;
    return root;
}

void registerMainMenu(engine::World& world) { world.registerResource(kMainMenuPath, buildMainMenu); }
