/*
 * Shows the score card between rounds and decides what follows it. When the card starts it pauses
 * the game, fills its widgets and, if the last round is over, settles the result and reports it.
 * The continue button undoes the pause and then either returns to play, by way of the half-time
 * panel in the middle of a four-round match, or opens the line-up. Both steps ask matchOver, which
 * compares the shared round number with the match's length; that number already names the coming
 * round while the card is up.
 */
#include "competitions/results/summary_menu.h"

#include "competitions/results/half_time_menu_listener.h"

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "match/presentation/camera/camera_game.h"
#include "match/presentation/sound/sound_effect_manager.h"
#include "match/rules/in_game_state.h"
#include "match/rules/ring.h"
#include "match/rules/team_management_script.h"
#include "menus/shared/menu_services.h"
#include "profile/controller_script.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;

namespace {

constexpr int kMenuDepth = 100;  // above every HUD widget
// Serves as the length of every match outside quick mode, as the limit in finishShortMatch and as
// the basis of the half-time test.
constexpr int kRoundsOfACompetitionMatch = 4;

// Answers null when there is no main camera or it carries no InGameState; callers must check.
InGameState* matchController(engine::World& w) {
    GameObject* cam = w.findWithTag("MainCamera");
    return cam ? cam->getComponent<InGameState>() : nullptr;
}

// The analytics service is not part of the desktop game yet: events go to the log.

void showStick(GameObject* stick, bool on) {
    if (stick) stick->SetActive(on);
}

}  // namespace

// Computed anew on each call from the current mode, so the mode has to stay the same while the
// summary is open.
int roundsOfMatch(engine::World& world) {
    if (GameContext::of(world).modes.mode != GameMode::QUICK_MATCH) return kRoundsOfACompetitionMatch;
    return static_cast<int>(TeamManagementScript::of(world).NUMBER_OF_ROUNDS);
}

// In a match of 4 rounds, nextRound 3 gives the title for round 2, the one just played, while
// nextRound 5 exceeds 4 and gives the closing title.
std::string summaryTitle(int nextRound, int rounds) {
    return nextRound > rounds ? "总结" : "轮 " + std::to_string(nextRound - 1);
}

void openLineUpAfterMatch(engine::World& world) { ControllerScript::lineUpMenuCalled(world); }

// ---------------------------------------------------------------------------------------------
// Listener

bool SummaryMenuManager::matchOver() const {
    // The cast is there to call world() from a const method; nothing is modified through it.
    engine::World& w = const_cast<SummaryMenuManager*>(this)->world();
    // The round number is that of the next round: a 4-round match is over at 5, not at 4.
    return GameContext::of(w).constants.CURRENT_ROUND_NUMBER > roundsOfMatch(w);
}

void SummaryMenuManager::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    if (SoundEffectManager* sounds = SoundEffectManager::instance(w)) sounds->stopCrowdSound();
    // Freezes scaled time until continueButtonClicked sets it back to 1, so tweens on this card
    // must ignore the time scale.
    w.setTimeScale(0.0f);
    if (GameObject* ring = w.findWithTag("PlayerRing")) {
        if (Ring* r = ring->getComponent<Ring>()) r->hideReplayButton();
    }
    // Kept in the field so that continueButtonClicked can show the same object again.
    mobileJoystick = w.findWithTag("MobileJoystick");
    showStick(mobileJoystick.get(), false);

    if (engine::Label* l = name_team1.get()) l->text = ctx.constants.mySelectedTeam;
    if (engine::Label* l = name_team2.get()) l->text = ctx.controller.team2Name;
    if (engine::Sprite* s = flag_team1.get()) s->spriteName = ctx.constants.mySelectedTeam;
    if (engine::Sprite* s = flag_team2.get()) s->spriteName = ctx.controller.team2Name;
    if (engine::Label* l = goals_team1.get()) l->text = std::to_string(ctx.stats.ownTeamGoals);
    if (engine::Label* l = goals_team2.get()) l->text = std::to_string(ctx.stats.otherTeamGoals);

    // The builder leaves the content inactive; it appears only now that names, flags and goals are
    // filled in.
    if (GameObject* c = content.get()) c->SetActive(true);
    if (GameObject* b = background.get()) {
        // Without ignoreTimeScale the card would stay at size zero, because time was stopped
        // above.
        engine::Tween::scaleFrom(*b, glm::vec3(0.0f), {.time = 1.0f, .ignoreTimeScale = true});
    }
    isHalfTime = false;

    const int next = ctx.constants.CURRENT_ROUND_NUMBER;
    if (engine::Label* l = title.get()) l->text = summaryTitle(next, roundsOfMatch(w));
    // Between rounds the work ends here; what follows runs only on the summary after the last
    // round.
    if (!matchOver()) return;
    // Comes before CallAnanalytics, which reads the draw and winner flags of the match.
    finishShortMatch();
    if (ctx.modes.mode == GameMode::QUICK_MATCH) {
        // Equal goals leave the last quick match's verdict as it was.
        if (ctx.stats.ownTeamGoals > ctx.stats.otherTeamGoals) ctx.constants.winner = GameConstants::Winner::PLAYER;
        if (ctx.stats.ownTeamGoals < ctx.stats.otherTeamGoals) ctx.constants.winner = GameConstants::Winner::AI;
    }
    CallAnanalytics();
}

// The match controller ends a match (result, counters, HUD away) once its fourth round is over.
// A quick match of fewer rounds is over sooner: it is ended here the same way, so it is counted
// and does not play on, round after round, under the line-up.
void SummaryMenuManager::finishShortMatch() {
    engine::World& w = world();
    // A 2-round quick match arrives here with round number 3, which is not above 4, and is ended
    // below. A 4-round match arrives with 5 and returns, so it is not ended twice.
    if (GameContext::of(w).constants.CURRENT_ROUND_NUMBER > kRoundsOfACompetitionMatch) return;
    InGameState* game = matchController(w);
    if (!game) return;
    game->gamefinished();
    // Set after gamefinished, so this is the state that remains.
    game->state = InGameState::GameState::PREPARE_TO_KICK_OFF;
}

void SummaryMenuManager::continueButtonClicked() {
    engine::World& w = world();
    // Runs on every continue, the one after the last round included.
    if (InGameState* game = matchController(w)) game->swapPositions();
    if (SoundEffectManager* sounds = SoundEffectManager::instance(w)) sounds->playCrowdSound();
    if (Camera_Game* cam = Camera_Game::of(w)) cam->isPassing = true;
    // Time runs again before the branches below; only the half-time panel stops it once more.
    w.setTimeScale(1.0f);
    if (!matchOver()) {
        w.destroy(gameObject());
        showStick(mobileJoystick.get(), true);
        // Half of a four-round match: the half-time panel holds the match until its start button.
        isHalfTime = roundsOfMatch(w) == kRoundsOfACompetitionMatch &&
                     GameContext::of(w).constants.CURRENT_ROUND_NUMBER == kRoundsOfACompetitionMatch / 2 + 1;
        // Half-time falls where the round number is 4 / 2 + 1 = 3, that is after two rounds. Time
        // stops only if the panel was really created; otherwise play would be frozen with no start
        // button to release it.
        if (isHalfTime && w.instantiate(kHalfTimeMenuPath)) w.setTimeScale(0.0f);
        return;
    }
    // Reached only when the match is over; the joystick stays hidden in this case.
    openLineUpAfterMatch(w);
    w.destroy(gameObject());
}

void SummaryMenuManager::displayRateUsDialog() {
    GameContext& ctx = GameContext::of(world());
    const int played = ctx.controller.totalNumberOfMatchesPlayed();
    // Asks after 2, 4, 6 and so on matches until the user has rated. Zero is even too, hence the
    // separate test.
    if (played > 0 && played % 2 == 0 && !ctx.controller.hasUserRatedApp())
        world().instantiate("SubMenus/RateUsDialog");
}

// Sends a set of events whose names carry the result, all under one prefix. A 3-1 win by a user
// with neither key stored yields "firstMatchComplete:firstimeplaying:" followed by "win",
// "winGoal:3" and "winGoalDiff:2".
void SummaryMenuManager::CallAnanalytics() {
    GameContext& ctx = GameContext::of(world());
    const bool firstCompleted = ctx.store.getInt(keys::isUserCompleteingMatchFirstTime, 0) == 0;
    const bool firstPlayed = ctx.store.getInt(keys::isUserPlayingMatchFirstTime, 0) == 0;
    // A key that was never stored reads as 0 and so counts as the first time; any other value ends
    // the method without an event.
    if (!firstCompleted) return;
    const std::string p = firstPlayed ? "firstMatchComplete:firstimeplaying:" : "firstMatchComplete:";
    menu_services::sendAnalyticsEvent(p + "firstMatchComplete");
    // Marking the first completed match is left to the analytics service, which keeps no mark yet.

    const int n = ctx.stats.ownTeamGoals;
    const int m = ctx.stats.otherTeamGoals;
    // The draw is tested first, so the winner flag matters only when there was none.
    if (ctx.controller.matchDraw) {
        menu_services::sendAnalyticsEvent(p + "draw");
        menu_services::sendAnalyticsEvent(p + "drawGoal:" + std::to_string(n));
    } else if (ctx.controller.winnerIsPlayer) {
        menu_services::sendAnalyticsEvent(p + "win");
        menu_services::sendAnalyticsEvent(p + "winGoal:" + std::to_string(n));
        menu_services::sendAnalyticsEvent(p + "winGoalDiff:" + std::to_string(n - m));
    } else {
        menu_services::sendAnalyticsEvent(p + "lose");
        menu_services::sendAnalyticsEvent(p + "loseGoal:" + std::to_string(n));
        // The operands are swapped against the win case to keep the difference positive: a 1-4
        // loss sends 1 as goals and 3 as difference.
        menu_services::sendAnalyticsEvent(p + "loseGoalDiff:" + std::to_string(m - n));
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using ui_kit::uiObject;

// One team's side of the card: flag, name and goals.
void teamSide(engine::World& w, GameObject& parent, const std::string& side, float x, engine::Ref<engine::Sprite>& flag,
              engine::Ref<engine::Label>& name, engine::Ref<engine::Label>& goals) {
    // Names start empty and goals at "0"; Start overwrites them through the references filled
    // here.
    GameObject& f = uiObject(w, "Flag" + side, &parent, {x, 90.0f});
    flag = &ui_kit::addSprite(f, ui_kit::kPanelSprite, {240.0f, 150.0f}, ui_kit::kWhite);
    name = &ui_kit::childLabel(w, "Name" + side, parent, {x, -30.0f}, "", 44);
    goals = &ui_kit::childLabel(w, "Goals" + side, parent, {x, -130.0f}, "0", 96, {1.0f, 0.85f, 0.2f, 1.0f});
}

}  // namespace

// Creates the objects and wires them to the component; all match data is left to Start. The
// component is added before the widgets because their references and click handlers need it.
GameObject& buildSummaryMenu(engine::World& w) {
    using M = SummaryMenuManager;
    GameObject& root = w.createObject("SummaryMenu");
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.6f}).depth = kMenuDepth;
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    auto& m = root.addComponent<SummaryMenuManager>();

    GameObject& background = uiObject(w, "Background", &root, glm::vec2(0.0f));
    ui_kit::panel(background, {1000.0f, 720.0f}, {0.07f, 0.1f, 0.2f, 0.95f});
    m.background = &background;
    // A child of the background, so the scale-in that Start runs on the background takes the whole
    // content with it.
    GameObject& content = uiObject(w, "Content", &background, glm::vec2(0.0f));
    content.SetActive(false);
    m.content = &content;

    m.title = &ui_kit::childLabel(w, "Title", content, {0.0f, 290.0f}, "", 64);
    teamSide(w, content, "1", -260.0f, m.flag_team1, m.name_team1, m.goals_team1);
    teamSide(w, content, "2", 260.0f, m.flag_team2, m.name_team2, m.goals_team2);
    ui_kit::childLabel(w, "Dash", content, {0.0f, -130.0f}, "-", 96);
    ui_kit::textButton(w, content, "ContinueButton", {0.0f, -275.0f}, {420.0f, 100.0f}, "继续",
                       {0.15f, 0.62f, 0.3f, 1.0f}, "continueButtonClicked", ui_kit::call(m, &M::continueButtonClicked),
                       46);
    ui_kit::textButton(w, content, "RateButton", {380.0f, -275.0f}, {160.0f, 80.0f}, "评分", {0.2f, 0.45f, 0.85f, 1.0f},
                       "displayRateUsDialog", ui_kit::call(m, &M::displayRateUsDialog), 32);
    return root;
}

void registerSummaryMenu(engine::World& world) { world.registerResource(kSummaryMenuPath, buildSummaryMenu); }
