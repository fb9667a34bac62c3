/*
 * Runs the tournament on the shared constants in GameContext, from drawing the field to deciding
 * the winners. prepareStandings sets up or resumes the field, chooseNextOpponent names the
 * opponent, and applyMatchResult books the match played against that opponent. Booking has a fixed
 * order: the player's match, then the other pairs, then the sort, and only then the decision
 * whether the tournament is over. Rows are found by team name or matchNumber because sorting moves
 * them. Random draws come from the generator passed in.
 */
#include "competitions/tournament/tournament_rules.h"

#include <algorithm>

#include "competitions/results/standings.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "profile/achievements.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"

namespace tournament {

void reshuffle(std::vector<std::string>& names, engine::Random& random) {
    const int n = static_cast<int>(names.size());
    // The upper bound is exclusive and i itself can be drawn, so a name may stay in place;
    // positions before i are final.
    for (int i = 0; i < n; ++i) std::swap(names[i], names[random.Range(i, n)]);
}

void tournamentRandomTeamSelection(GameContext& ctx, engine::Random& random) {
    std::vector<tournamentTeam>& teams = ctx.constants.tournamentPlayingTeams;
    const std::string& me = ctx.constants.mySelectedTeam;
    teams.clear();
    // The player's slot number 10 lies outside the opponents' 0 to 8, so prepareStandings never
    // takes this row for the current opponent.
    teams.emplace_back(me, 0, kPlayerSlot, true, 0, 0, 0, false);
    std::vector<std::string> codes = ControllerScript::getArrayOfTeams();
    reshuffle(codes, random);
    int k = 0;
    for (const std::string& code : codes) {
        if (k == GameConstants::tournamentTotalMatches) break;
        // Skipping the player's own club does not advance k, so the opponents' numbers have no
        // gap.
        if (code == me) continue;
        teams.emplace_back(code, 0, k++, false, 0, 0, 0, false);
    }
}

void prepareStandings(GameContext& ctx, engine::Random& random) {
    GameConstants& c = ctx.constants;
    // Both conditions must hold, so a field that was loaded is kept even before its first match.
    if (c.tournamentMatchNumber == 0 && c.tournamentPlayingTeams.empty()) tournamentRandomTeamSelection(ctx, random);
    for (tournamentTeam& t : c.tournamentPlayingTeams) {
        if (t.matchNumber == c.tournamentMatchNumber) {
            t.playing = true;
            break;
        }
    }
}

std::string chooseNextOpponent(GameContext& ctx) {
    GameConstants& c = ctx.constants;
    for (tournamentTeam& t : c.tournamentPlayingTeams) {
        // The list is sorted by ascending points after each result, so the next opponent is the
        // unmet team lowest in the table.
        if (t.name == c.mySelectedTeam || t.alreadyPlayedWithHost) continue;
        t.alreadyPlayedWithHost = true;
        c.tournamentOppenentTeam = t.name;
        break;
    }
    // The loop leaves the old opponent in place when it finds nobody, so the warning appears only
    // if none was ever set.
    if (!c.tournamentOppenentTeam) engine::logWarning("Tournament: no opponent left to meet");
    ctx.controller.team2Name = c.tournamentOppenentTeam.value_or("");
    return ctx.controller.team2Name;
}

int coinsFor(const MatchOutcome& o) {
    if (o.draw) return GameConstants::coinsEarntournamentMatchDraw;
    return o.won ? GameConstants::coinsEarntournamentMatchWin : GameConstants::coinsEarntournamentMatchLose;
}

using standings::Result;

void assigntournamentPoints(GameContext& ctx, const MatchOutcome& o) {
    GameConstants& c = ctx.constants;
    const std::string opponent = c.tournamentOppenentTeam.value_or("");
    // The comparison of o.won with mine serves both rows: after a player's win, the player's row
    // has true == true and wins, while the opponent's has true == false and loses. After a defeat
    // the two swap.
    for (tournamentTeam& t : c.tournamentPlayingTeams) {
        const bool mine = t.name == c.mySelectedTeam;
        if (!mine && t.name != opponent) continue;
        if (o.draw)
            standings::record(t, Result::Draw, c.tournamentMatchDrawPoints);
        else if (o.won == mine)
            standings::record(t, Result::Win, c.tournamentMatchWinPoints);
        else
            standings::record(t, Result::Loss, c.tournamentMatchLosePoints);
    }
}

// With ten teams there are eight results, handled as the pairs 0-1, 2-3, 4-5 and 6-7. A field of
// fewer than two teams gives no results instead of an underflowing size.
void assigntournamentPointsToOtherTeams(GameContext& ctx, engine::Random& random) {
    GameConstants& c = ctx.constants;
    std::vector<tournamentTeam>& teams = c.tournamentPlayingTeams;
    // Pair by pair: 0 means the second team wins (0, 2), 1 a draw (1, 1).
    std::vector<int> results(teams.size() >= 2 ? teams.size() - 2 : 0, 0);
    for (std::size_t i = 0; i + 1 < results.size(); i += 2) {
        // One draw of 0 or 1 settles a pair, so a tie and a win for the second team are equally
        // likely.
        const bool draw = random.Range(0, 2) == 1;
        results[i] = draw ? 1 : 0;
        results[i + 1] = draw ? 1 : 2;
    }
    const std::string opponent = c.tournamentOppenentTeam.value_or("");
    std::size_t k = 0;
    for (tournamentTeam& t : teams) {
        if (t.name == c.mySelectedTeam || t.name == opponent) continue;
        // If the opponent's name is not in the table, nine rows ask for eight results; the last
        // one is then left without a match.
        if (k >= results.size()) break;
        const int r = results[k++];
        // r serves as both outcome and points: 0 is a loss, 1 a draw and 2 a win.
        standings::record(t, r == 0 ? Result::Loss : r == 1 ? Result::Draw : Result::Win, r);
    }
    // Sorting comes last because the pairs follow the old table order; it also ranks the player's
    // match, which must be booked by now.
    sortStandings(teams);
}

void sortStandings(std::vector<tournamentTeam>& teams) {
    std::stable_sort(teams.begin(), teams.end(),
                     [](const tournamentTeam& a, const tournamentTeam& b) { return a.pointss < b.pointss; });
}

std::vector<tournamentTeam> TournamentWinners(const std::vector<tournamentTeam>& teams) {
    std::vector<tournamentTeam> winners;
    if (teams.empty()) return winners;
    // Dereferencing the result needs at least one team, hence the early return above.
    const int best = std::max_element(teams.begin(), teams.end(), [](const auto& a, const auto& b) {
                         return a.pointss < b.pointss;
                     })->pointss;
    for (const tournamentTeam& t : teams)
        if (t.pointss == best) winners.push_back(t);
    return winners;
}

// Sharing the top score is enough: with 14 points each, the player and a rival both count as
// winners.
bool playerWins(const GameContext& ctx) {
    for (const tournamentTeam& t : TournamentWinners(ctx.constants.tournamentPlayingTeams))
        if (t.name == ctx.constants.mySelectedTeam) return true;
    return false;
}

// Call once per match: every call pays coins, adds points and moves the tournament on.
ResultEffect applyMatchResult(GameContext& ctx, const MatchOutcome& outcome, engine::Random& random) {
    GameConstants& c = ctx.constants;
    ResultEffect effect;
    effect.coins = coinsFor(outcome);
    rewards::addCoinsUnflushed(ctx, effect.coins);
    assigntournamentPoints(ctx, outcome);
    assigntournamentPointsToOtherTeams(ctx, random);
    // Numbers count from 0, so the ninth match has number 8.
    if (c.tournamentMatchNumber == GameConstants::tournamentTotalMatches - 1) {
        effect.lastMatch = true;
        // The winner and the final table are read before the reset below, while the standings
        // still exist.
        effect.playerWon = playerWins(ctx);
        effect.finalStandings = c.tournamentPlayingTeams;
        if (effect.playerWon) rewards::armVictoryPrize(ctx, GameMode::TOURNAMENT);
        // The reset's lock flushes the store: the coins, the prize due and the end are one save.
        c.tournamentQuitAndResetStaticVariables();
        if (effect.playerWon)
            AchievementManager(ctx.store).earnOnce(AchievementManager::AchievementNames::WINTOURNAMENT);
        return effect;
    }
    // Raised before saving, so a later load resumes at the next match.
    ++c.tournamentMatchNumber;
    c.SavetournamentStaticVariablesValue();
    return effect;
}

}  // namespace tournament
