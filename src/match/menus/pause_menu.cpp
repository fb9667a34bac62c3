/*
 * Stops a running match under an overlay and lets the player go on, start again or leave. The
 * builder at the end makes the widgets and hands the listener handles to those that change later;
 * the listener's Start then reads them, sets world time scale to 0 and matches the widgets to mode
 * and settings. The button handlers write to the shared GameContext and end the pause. Since time
 * scale belongs to the world and not to the menu, a handler that closes the menu or loads a scene
 * has to set it back to 1.
 */
#include "match/menus/pause_menu.h"

#include <functional>
#include <string>

#include "ads/ad_maker.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "match/presentation/hud/hud_script.h"
#include "match/presentation/sound/sound_effect_manager.h"
#include "menus/shared/back_key.h"
#include "menus/shared/menu_services.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;

namespace {

constexpr int kMenuDepth = 100;  // above every HUD widget

// The analytics service is not part of the desktop game yet: events go to the log.

bool isUserPlayingFirstTime(GameContext& ctx) { return ctx.store.getInt(keys::isUserPlayingMatchFirstTime, 0) == 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Listener

void PauseMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) ResumeButtonClicked();
}

// The stick has to be looked up before showStick(false), which works through that handle. The
// handle is kept so that a later exit can switch the same object on again.
void PauseMenuListener::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    if (SoundEffectManager* sounds = SoundEffectManager::instance(w)) sounds->stopCrowdSound();
    if (GameObject* restart = restartButton.get()) restart->SetActive(ctx.modes.mode == GameMode::QUICK_MATCH);
    mobileJoystick = w.findWithTag("MobileJoystick");
    showStick(false);
    w.setTimeScale(0.0f);
    // The sprites start from the stored settings because the toggle handlers take the new value
    // from the sprite they flip. A sprite that began out of step would write the wrong setting on
    // the first press.
    if (engine::Sprite* s = musicStatus.get()) s->spriteName = ui_kit::toggleSprite(ctx.controller.isSoundOn());
    if (engine::Sprite* s = autoReplayStatus.get()) {
        s->spriteName = ui_kit::toggleSprite(ctx.controller.isAutoReplayEnabled());
        // Without the replay service there is nothing to replay: the option goes.
        if (!ctx.controller.isEveryPlayOn()) {
            // The sprite's parent is destroyed, not just the sprite, so the whole option row
            // disappears. The other rows have fixed positions and do not close the gap.
            if (engine::Transform* row = s->transform().parent()) w.destroy(row->gameObject());
        }
    }
}

// Time scale is not restored here, so destroying the menu by some other route than its handlers
// would leave the world frozen.
void PauseMenuListener::OnDestroy() {
    // The alert dialog's answers reach this menu only through the handlers below; nothing is
    // subscribed while the dialog itself is not part of the match.
    engine::logInfo("Removed From Listener");
}

// Undoes what Start did: time, crowd sound and stick. The menu is destroyed rather than hidden, so
// the next pause needs a newly built one, whose Start freezes the match again.
void PauseMenuListener::ResumeButtonClicked() {
    world().setTimeScale(1.0f);
    if (SoundEffectManager* sounds = SoundEffectManager::instance(world())) sounds->playCrowdSound();
    world().destroy(gameObject());
    showStick(true);
}

void PauseMenuListener::MusicStatus() {
    engine::Sprite* s = musicStatus.get();
    if (!s) return;
    const bool turnOn = ui_kit::flipToggle(*s);
    GameContext::of(world()).controller.toggleSoundOnOff(turnOn);
}

void PauseMenuListener::AutoEveryPlayReplayStatus() {
    engine::Sprite* s = autoReplayStatus.get();
    if (!s) return;
    const bool turnOn = ui_kit::flipToggle(*s);
    GameContext::of(world()).controller.AutoReplayOnOff(turnOn ? 1 : 0);
}

// Does not pass through leaveToMenu, so it resets the time scale itself, and it leaves the menu
// state as it was.
void PauseMenuListener::RestartButtonClicked() {
    world().setTimeScale(1.0f);
    showStick(true);
    ControllerScript::LoadGamePlayScene(world());
}

void PauseMenuListener::EndMatchButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // A stored value of 0, or no stored value, counts as the first time; 1 gives "others". The
    // event is sent before the mode is looked at, so it goes out even for modes that cannot be
    // left here.
    menu_services::sendAnalyticsEvent(isUserPlayingFirstTime(ctx) ? "ManuallyEndMatch:firstTime"
                                                                  : "ManuallyEndMatch:others");
    switch (ctx.modes.mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::TRAINING:
        case GameMode::STORY:
            showStick(true);
            leaveToMenu();
            break;
        // No question is asked: the confirm handler runs directly, so the save call is made before
        // leaving.
        case GameMode::KNOCKOUT: AlertDialogConfirmButtonClicked(); break;
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL:
            showStick(true);
            // Leaving a world-cup match forfeits it to the opponent.
            ctx.controller.winningTeam = ctx.controller.team2Name;
            ctx.controller.winnerIsPlayer = false;
            ctx.wc.wcSavetournamentStaticVariablesValue();
            leaveToMenu();
            w.destroy(gameObject());
            break;
        case GameMode::TOURNAMENT: AlertDialogtournamentConfirmButtonClicked(); break;
        default: break;  // the other competitions cannot be left from here
    }
}

void PauseMenuListener::AlertDialogConfirmButtonClicked() {
    engine::logInfo("onclick Event recieved in button listener");
    GameContext::of(world()).constants.SaveKnockoutStaticVariablesValue();
    leaveToMenu();
}

void PauseMenuListener::AlertDialogtournamentConfirmButtonClicked() {
    engine::logInfo("onclick Event recieved in button listener");
    GameContext::of(world()).constants.SavetournamentStaticVariablesValue();
    leaveToMenu();
}

// Cancel does not return to the match. It leaves for the menu just as confirm does, but calls the
// reset in place of the save.
void PauseMenuListener::AlertDialogCancelButtonClicked() {
    GameContext::of(world()).constants.KnockoutQuitAndResetStaticVariables();
    leaveToMenu();
}

void PauseMenuListener::AlertDialogtournamentCancelButtonClicked() {
    GameContext::of(world()).constants.tournamentQuitAndResetStaticVariables();
    leaveToMenu();
}

// Every way out of the paused match runs the game again: a menu scene (and the next match)
// entered at time scale 0 would stay frozen, since nothing there sets it back.
void PauseMenuListener::leaveToMenu() {
    world().setTimeScale(1.0f);
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(world());
}

// Does nothing when no stick was found, so callers need not check.
void PauseMenuListener::showStick(bool on) {
    if (GameObject* stick = mobileJoystick.get()) stick->SetActive(on);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using ui_kit::uiObject;

// Buttons share one column and differ in y. At 200 and 85 with height 96, their edges lie at 152
// and 133, leaving a gap of 19; closer spacing than 96 would overlap.
GameObject& menuButton(engine::World& w, GameObject& parent, const std::string& name, float y, const std::string& text,
                       glm::vec4 color, PauseMenuListener& listener, void (PauseMenuListener::*fn)()) {
    return ui_kit::textButton(w, parent, name, {0.0f, y}, {460.0f, 96.0f}, text, color, name + "Clicked",
                              ui_kit::call(listener, fn))
        .gameObject();
}

}  // namespace

GameObject& buildPauseMenu(engine::World& w) {
    using L = PauseMenuListener;
    GameObject& root = w.createObject("PauseMenu");
    // The dim covers the whole screen and catches every touch, so nothing under it can be pressed.
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.6f}).depth = kMenuDepth;
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    // Added before the buttons because their callbacks are bound to it. Its handles are filled
    // further down and must be set before Start runs, which skips any that are null.
    auto& listener = root.addComponent<PauseMenuListener>();
    // Every opening of the pause menu is an ad placement.
    root.addComponent<ADMaker>(ADMaker::ADShowPoint::OnEnable, ADManager::ADName::PauseAD);

    GameObject& window = uiObject(w, "Window", &root, glm::vec2(0.0f));
    ui_kit::panel(window, {640.0f, 760.0f}, {0.07f, 0.1f, 0.2f, 0.95f});
    ui_kit::childLabel(w, "Title", window, {0.0f, 315.0f}, "暂停", 56);

    menuButton(w, window, "ResumeButton", 200.0f, "继续比赛", {0.15f, 0.62f, 0.3f, 1.0f}, listener,
               &L::ResumeButtonClicked);
    listener.restartButton = &menuButton(w, window, "RestartButton", 85.0f, "重新开始", {0.95f, 0.55f, 0.1f, 1.0f},
                                         listener, &L::RestartButtonClicked);
    listener.musicStatus = &ui_kit::toggleRow(w, window, "MusicOption", "MusicStatus", {0.0f, -35.0f}, "声音",
                                              ui_kit::call(listener, &L::MusicStatus));
    listener.autoReplayStatus =
        &ui_kit::toggleRow(w, window, "AutoReplayOption", "AutoEveryPlayReplayStatus", {0.0f, -135.0f}, "自动回放",
                           ui_kit::call(listener, &L::AutoEveryPlayReplayStatus));
    menuButton(w, window, "EndMatchButton", -270.0f, "结束比赛", {0.85f, 0.2f, 0.22f, 1.0f}, listener,
               &L::EndMatchButtonClicked);
    return root;
}

void registerPauseMenu(engine::World& world) { world.registerResource(kPauseMenuPath, buildPauseMenu); }
