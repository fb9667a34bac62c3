/*
 * Steps either side of the picker through the shared list of team names and shows the result.
 * selectNextTeam and selectPreviousTeam move the index of one side, skip the name the other side
 * holds, and hand over to showSide. That stores the name as the side's team and animates its logo.
 */
#include "squad/team_selection/team_selection_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "profile/game_context.h"

namespace {

// Maps an index of either sign into 0..n-1, for example -1 with n = 4 gives 3. The n must not be
// 0.
int wrap(int index, int n) { return ((index % n) + n) % n; }

}  // namespace

void TeamSelectionManager::selectNextTeam(int team) {
    const int n = static_cast<int>(arrayOfTeamLogo.size());
    // With a single name the two sides could not differ.
    if (n < 2) return;
    engine::logInfo("idnex" + std::to_string(indexOfTeam1) + "  " + std::to_string(indexOfTeam2));
    if (team == 1) {
        ++indexOfTeam1;
        // The indices may grow past the end, so they are compared after wrapping. With n = 4 and
        // side 2 at 0, side 1 goes from 3 to 4, which wraps to 0, and moves on to 5, shown as
        // entry 1.
        if (wrap(indexOfTeam1, n) == wrap(indexOfTeam2, n)) ++indexOfTeam1;
        engine::logInfo("idnex2" + std::to_string(indexOfTeam1) + "  " + std::to_string(indexOfTeam2));
        showSide(1, indexOfTeam1, false);
    } else {
        ++indexOfTeam2;
        if (wrap(indexOfTeam2, n) == wrap(indexOfTeam1, n)) ++indexOfTeam2;
        showSide(2, indexOfTeam2, false);
    }
}

void TeamSelectionManager::selectPreviousTeam(int team) {
    const int n = static_cast<int>(arrayOfTeamLogo.size());
    if (n < 2) return;
    int& index = team == 1 ? indexOfTeam1 : indexOfTeam2;
    const int other = team == 1 ? indexOfTeam2 : indexOfTeam1;
    if (--index < 0) index = n - 1;
    // The second decrement runs only on a clash: with n = 4 and the other side at 0, stepping back
    // from 1 reaches 0, then -1, and ends at 3.
    if (wrap(index, n) == wrap(other, n) && --index < 0) index = n - 1;
    showSide(team, index, true);
}

void TeamSelectionManager::showSide(int team, int index, bool bounce) {
    const std::string& name =
        arrayOfTeamLogo[static_cast<size_t>(wrap(index, static_cast<int>(arrayOfTeamLogo.size())))];
    GameContext& ctx = GameContext::of(world());
    engine::Sprite* logo = team == 1 ? team1Logo.get() : team2Logo.get();
    if (engine::Label* label = team == 1 ? team1Label.get() : team2Label.get()) label->text = name;
    if (team == 1)
        ctx.constants.mySelectedTeam = name;
    else
        ctx.controller.team2Name = name;
    // The choice is already stored here, so a missing logo costs only the picture and its
    // animation.
    if (!logo) return;
    logo->spriteName = name;
    engine::GameObject& g = logo->gameObject();
    g.transform().setLocalScale(glm::vec3(0.0f));
    engine::TweenArgs args{.time = 0.05f, .ignoreTimeScale = true, .isLocal = true};
    if (bounce) args.ease = "easeOutBounce";
    engine::Tween::scaleTo(g, glm::vec3(1.0f), args);
}
