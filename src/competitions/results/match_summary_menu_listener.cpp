/*
 * Drives one widget of a match-end screen. At start the component compares its object's name with
 * a fixed set and takes the one matching branch, so the same class can sit on several objects that
 * act independently. What they share is the match controller's draw and winner flags, so the
 * result must be settled before the widgets start.
 */
#include "competitions/results/match_summary_menu_listener.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/game_context.h"

namespace {

// The human team won or drew.
bool humanWonOrDrew(const GameContext& ctx) { return ctx.controller.matchDraw || ctx.controller.winnerIsPlayer; }

// Sets alpha to zero at once, without a tween. Label and sprite are looked up separately, so an
// object with just one of them works too.
void fadeOut(engine::GameObject& g) {
    if (auto* l = g.getComponent<engine::Label>()) l->color.a = 0.0f;
    if (auto* s = g.getComponent<engine::Sprite>()) s->color.a = 0.0f;
}

}  // namespace

void MatchSummaryMenuListener::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    const std::string& name = gameObject().name();
    const std::string& own = ctx.constants.mySelectedTeam;
    const std::string& opponent = ctx.controller.team2Name;
    if (name == "WonLogo") {
        // A draw counts as the player's side: the own flag goes to WonLogo and the opponent's to
        // LostLogo.
        setFlag(humanWonOrDrew(ctx) ? own : opponent);
    } else if (name == "LostLogo") {
        setFlag(humanWonOrDrew(ctx) ? opponent : own);
        // Of the branches here only this one stops scaled time.
        w.setTimeScale(0.0f);
    } else if (name == "WonOrLost") {
        if (ctx.controller.matchDraw) w.destroy(gameObject());
    } else if (name == "MatchDraw") {
        if (!ctx.controller.matchDraw) w.destroy(gameObject());
    } else if (name == "TournamentSubTitle") {
        // The tournament's own manager is not part of this game yet.
        engine::logInfo("Instance is null");
        fadeOut(gameObject());
    } else if (name == "MainMenuButton") {
        if (auto* b = gameObject().getComponent<engine::Button>())
            b->bind("MainMenuButtonClicked", ui_kit::call(*this, &MatchSummaryMenuListener::MainMenuButtonClicked));
    }
}

void MatchSummaryMenuListener::MainMenuButtonClicked() { ControllerScript::LoadMenuScene(world()); }

void MatchSummaryMenuListener::setFlag(const std::string& team) {
    if (auto* s = gameObject().getComponent<engine::Sprite>()) s->spriteName = team;
}
