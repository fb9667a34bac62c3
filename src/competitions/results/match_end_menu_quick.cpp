/*
 * Shows the end of a match and settles what it earned. The builder lays out the widgets and stores
 * the ones that change in the manager's fields; Start then freezes the game, reads the score from
 * the match on the main camera, pays the bonus and fills those fields. The won, lost and draw
 * widgets are left to a MatchSummaryMenuListener on each of them. The manager's restart, quit and
 * play buttons release the frozen clock before they load the next scene.
 */
#include "competitions/results/match_end_menu_quick.h"

#include "ads/host_bridge.h"
#include "competitions/results/match_summary_menu_listener.h"
#include "competitions/worldmap/map_match_result.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "match/rules/in_game_state.h"
#include "menus/dialogs/achievement_dialog.h"
#include "menus/shared/coins_count_up.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

constexpr int kMenuDepth = 110;  // above the HUD and the summary

// Gives null both when no camera is tagged and when the camera carries no match, so callers have
// to check.
InGameState* matchController(engine::World& w) {
    GameObject* cam = w.findWithTag("MainCamera");
    return cam ? cam->getComponent<InGameState>() : nullptr;
}

}  // namespace

// Coins are credited and map progress is recorded from here, so the screen must be opened once per
// match. The score has to be read first, because the bonus, the stars and the goals label all
// depend on it.
void MatchEndMenuManager::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Stops the match behind the screen; restartButtonClicked and leaveToMainMenu set the scale
    // back to 1.
    w.setTimeScale(0.0f);
    if (HostBridge* host = w.service<HostBridge>()) host->callHost("ShowAD");

    InGameState* game = matchController(w);
    if (!game) engine::logWarning("MatchEndMenu_Quick: no match is loaded; the score reads 0-0");
    const int local = game ? game->score_local : 0;
    const int visiting = game ? game->score_visiting : 0;

    isPlayerWonMatch = local >= visiting;  // a draw is paid as a win
    if (isPlayerWonMatch) {
        payWinBonus();
        // World map and story modes only; the stars earned show under the score.
        if (const std::optional<int> stars = recordMapProgress(ctx, local, visiting))
            if (engine::GameObject* row = mapStars.get()) {
                // The condition above asks whether a count exists, not whether it is positive, so
                // a result of 0 stars would still bring the row up.
                row->SetActive(true);
                map_widgets::showStars(*row, *stars);
            }
    }

    if (engine::Label* l = team1Label.get()) l->text = ctx.constants.mySelectedTeam;
    // Flag sprites go by the team's name, so label and sprite take the same string.
    if (engine::Sprite* s = team1Sprite.get()) s->spriteName = ctx.constants.mySelectedTeam;
    if (engine::Label* l = team2Label.get()) l->text = ctx.controller.team2Name;
    if (engine::Sprite* s = team2Sprite.get()) s->spriteName = ctx.controller.team2Name;
    if (engine::Label* l = goalsLabel.get()) l->text = std::to_string(local) + "-" + std::to_string(visiting);
    announceAchievements();
}

// The match's achievements wait for this screen. The bonus above is already paid, so the
// pop-up's way out (to the achievements screen, then the main menu) loses nothing.
void MatchEndMenuManager::announceAchievements() {
    GameContext& ctx = GameContext::of(world());
    // Without this the pop-up would also open after matches that earned nothing.
    if (ctx.pendingAchievements.empty()) return;
    // Joined for the log line only, with a comma between names; the dialog below is not given this
    // text.
    std::string names;
    for (AchievementManager::AchievementNames n : ctx.pendingAchievements.take())
        names += (names.empty() ? "" : ", ") + AchievementManager::keyOf(n);
    engine::logInfo("MatchEndMenu_Quick: achievements earned in the match: " + names);
    AchievementDialogManager::open(world(), &gameObject());
}

// The counter is display only; the coins are credited by AddCoins below, which runs even when the
// label is missing.
void MatchEndMenuManager::payWinBonus() {
    GameContext& ctx = GameContext::of(world());
    if (engine::Label* l = coinsEarn.get()) {
        CoinsCountUp* counter = l->gameObject().getComponent<CoinsCountUp>();
        // The builder already attaches a counter, so a new one is added only to a label that has
        // none.
        if (!counter) counter = &l->gameObject().addComponent<CoinsCountUp>();
        counter->countTo(GameConstants::CoinsEarnQuickMatchWin);
    }
    ctx.constants.AddCoins(GameConstants::CoinsEarnQuickMatchWin);
}

void MatchEndMenuManager::restartButtonClicked() {
    // Comes before the load, so that the freeze set in Start does not carry over into the new
    // match.
    world().setTimeScale(1.0f);
    ControllerScript::LoadGamePlayScene(world());
}

void MatchEndMenuManager::QuitMatchButtonClicked() { leaveToMainMenu(); }

void MatchEndMenuManager::PlayButtonClicked() { leaveToMainMenu(); }

void MatchEndMenuManager::tellFriendButtonClicked() {}

// Both the quit and the play button end here. The menu state is set before the load, so it is in
// place when the scene comes up.
void MatchEndMenuManager::leaveToMainMenu() {
    world().setTimeScale(1.0f);
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(world());
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using ui_kit::uiObject;
using M = MatchEndMenuManager;

// flag and name refer to the manager's own fields, so the widgets built here are the ones Start
// fills later; until then the label is empty and the flag is a plain white panel.
void teamSide(engine::World& w, GameObject& parent, const std::string& side, float x, engine::Ref<engine::Sprite>& flag,
              engine::Ref<engine::Label>& name) {
    GameObject& f = uiObject(w, "Team" + side + "Sprite", &parent, {x, 140.0f});
    flag = &ui_kit::addSprite(f, ui_kit::kPanelSprite, {260.0f, 165.0f}, ui_kit::kWhite);
    name = &ui_kit::childLabel(w, "Team" + side + "Label", parent, {x, 10.0f}, "", 44);
}

// Ties a click to a member function of the manager: fn is what gets bound to m, while handler only
// passes the name along. The caption size is 40 for all buttons made here.
void button(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
            const std::string& caption, glm::vec4 color, const std::string& handler, M& m, void (M::*fn)()) {
    ui_kit::textButton(w, parent, name, at, size, caption, color, handler, ui_kit::call(m, fn), 40);
}

}  // namespace

GameObject& buildMatchEndMenuQuick(engine::World& w) {
    GameObject& root = w.createObject("MatchEndMenu_Quick");
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.7f}).depth = kMenuDepth;
    // Spans the screen, so clicks beside the window do not reach the HUD or the summary below.
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    auto& m = root.addComponent<MatchEndMenuManager>();

    GameObject& window = uiObject(w, "Window", &root, glm::vec2(0.0f));
    ui_kit::panel(window, {1100.0f, 820.0f}, {0.07f, 0.1f, 0.2f, 0.97f});
    ui_kit::childLabel(w, "Title", window, {0.0f, 340.0f}, "比赛结束", 64);
    teamSide(w, window, "1", -320.0f, m.team1Sprite, m.team1Label);
    teamSide(w, window, "2", 320.0f, m.team2Sprite, m.team2Label);
    // Start overwrites this text with the real score.
    m.goalsLabel = &ui_kit::childLabel(w, "Goals", window, {0.0f, 110.0f}, "0-0", 110, {1.0f, 0.85f, 0.2f, 1.0f});
    GameObject& stars = map_widgets::starRow(w, window, {0.0f, 10.0f}, 56.0f);
    // Stays hidden unless Start gets a star count from recordMapProgress.
    stars.SetActive(false);
    m.mapStars = &stars;

    // Who won: the winner's flag with "胜利" on the left, the loser's with "失败" on the right; a
    // draw swaps the two tags for one "平局" between the flags. The widgets' names choose what
    // MatchSummaryMenuListener does with them.
    auto resultWidget = [&w](const std::string& name, GameObject& parent, glm::vec2 at) -> GameObject& {
        GameObject& g = uiObject(w, name, &parent, at);
        g.addComponent<MatchSummaryMenuListener>();
        return g;
    };
    auto resultTag = [&w](GameObject& parent, const std::string& name, float x, const std::string& caption,
                          glm::vec4 color) {
        GameObject& tag = uiObject(w, name, &parent, {x, 0.0f});
        ui_kit::panel(tag, {150.0f, 60.0f}, color);
        ui_kit::childLabel(w, name + "Label", tag, glm::vec2(0.0f), caption, 36);
    };
    GameObject& result = uiObject(w, "Result", &window, {0.0f, -75.0f});
    // Wide enough for logos and tags side by side: from the centre the logos cover 80 to 200 and
    // the tags 225 to 375, inside the half width of 430.
    ui_kit::panel(result, {860.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.35f});
    ui_kit::addSprite(resultWidget("WonLogo", result, {-140.0f, 0.0f}), ui_kit::kPanelSprite, {120.0f, 76.0f},
                      ui_kit::kWhite);
    ui_kit::addSprite(resultWidget("LostLogo", result, {140.0f, 0.0f}), ui_kit::kPanelSprite, {120.0f, 76.0f},
                      ui_kit::kWhite);
    // Both tags and the VS label are children of this widget, so switching it on or off takes them
    // along.
    GameObject& wonOrLost = resultWidget("WonOrLost", result, glm::vec2(0.0f));
    resultTag(wonOrLost, "WonTag", -300.0f, "胜利", {0.15f, 0.62f, 0.3f, 1.0f});
    resultTag(wonOrLost, "LostTag", 300.0f, "失败", {0.85f, 0.2f, 0.22f, 1.0f});
    ui_kit::childLabel(w, "Versus", wonOrLost, glm::vec2(0.0f), "VS", 36, {0.75f, 0.78f, 0.85f, 1.0f});
    ui_kit::addLabel(resultWidget("MatchDraw", result, glm::vec2(0.0f)), "平局", 44, {1.0f, 0.85f, 0.2f, 1.0f});

    GameObject& coins = uiObject(w, "Coins", &window, {0.0f, -195.0f});
    ui_kit::panel(coins, {420.0f, 100.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
    GameObject& coin = uiObject(w, "CoinIcon", &coins, {-140.0f, 0.0f});
    ui_kit::addSprite(coin, "HudCircle", {70.0f, 70.0f}, {1.0f, 0.78f, 0.15f, 1.0f});
    m.coinsEarn = &ui_kit::childLabel(w, "CoinsEarn", coins, {30.0f, 0.0f}, "0", 60, {1.0f, 0.85f, 0.2f, 1.0f});
    m.coinsEarn->gameObject().addComponent<CoinsCountUp>();

    // Buttons 300 wide, placed 340 apart, leave gaps of 40 in the row.
    const float y = -330.0f;
    const glm::vec2 size{300.0f, 100.0f};
    button(w, window, "RestartButton", {-340.0f, y}, size, "再来一局", {0.95f, 0.55f, 0.1f, 1.0f},
           "restartButtonClicked", m, &M::restartButtonClicked);
    button(w, window, "QuitMatchButton", {0.0f, y}, size, "主菜单", {0.45f, 0.45f, 0.5f, 1.0f},
           "QuitMatchButtonClicked", m, &M::QuitMatchButtonClicked);
    button(w, window, "PlayButton", {340.0f, y}, size, "继续", {0.15f, 0.62f, 0.3f, 1.0f}, "PlayButtonClicked", m,
           &M::PlayButtonClicked);
    button(w, window, "ShareButton", {440.0f, 340.0f}, {160.0f, 80.0f}, "分享", {0.2f, 0.45f, 0.85f, 1.0f},
           "tellFriendButtonClicked", m, &M::tellFriendButtonClicked);
    // The widgets' quick way home; MatchSummaryMenuListener binds its click. The quit button stays
    // the screen's own: it also ends the paused time scale and sets the main-menu state.
    GameObject& home = resultWidget("MainMenuButton", window, {-440.0f, 340.0f});
    ui_kit::panel(home, {160.0f, 80.0f}, {0.2f, 0.45f, 0.85f, 1.0f});
    ui_kit::childLabel(w, "MainMenuButtonLabel", home, glm::vec2(0.0f), "首页", 40);
    ui_kit::clickable(home, {160.0f, 80.0f});
    return root;
}

void registerMatchEndMenuQuick(engine::World& world) {
    world.registerResource(kMatchEndMenuQuickPath, buildMatchEndMenuQuick);
}
