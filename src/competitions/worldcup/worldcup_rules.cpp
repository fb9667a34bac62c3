/*
 * Holds the cup's rules: the line-up, group scoring and order, the knockout pairings, the stage,
 * and the coins and prizes. The functions work on GameContext, where wcMatchNumber counts scored
 * group matches and wcknockoutMatch counts knockout rounds, and stageOf derives the stage from the
 * two. A match is applied by applyMatchResult, a group match is also scored by scoreGroupMatch,
 * and the qualifiers then feed buildKnockoutTables. The last recorded winner links the rounds, as
 * it takes the first slot of the next one.
 */
#include "competitions/worldcup/worldcup_rules.h"

#include <algorithm>
#include <numeric>

#include "competitions/results/standings.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace worldcup {

namespace {

using standings::Result;

bool isPlayer(const GameContext& ctx, const std::string& name) { return name == ctx.constants.mySelectedTeam; }

void recordResult(const GameContext& ctx, tournamentTeam& t, Result r) {
    const wcGameConstants& wc = ctx.wc;
    standings::record(t, r,
                      r == Result::Win    ? wc.wcMatchWinPoints
                      : r == Result::Draw ? wc.wcMatchDrawPoints
                                          : wc.wcMatchLosePoints);
}

// The results of groups B-D by the new match number and the draw: t0, t1, t2, t3.
const std::array<Result, 4>& otherGroupResults(int matchNumber, int draw) {
    constexpr Result W = Result::Win, D = Result::Draw, L = Result::Loss;
    static const std::array<Result, 4> table[3][2] = {
        {{W, L, W, L}, {D, D, L, W}},
        {{L, D, W, D}, {W, W, L, L}},
        {{W, W, L, L}, {L, L, W, W}},
    };
    // The clamp keeps the row inside the table: match 1 gives row 0, and anything above 3 repeats
    // row 2. The draw is not clamped and must be 0 or 1.
    const int row = std::clamp(matchNumber, 1, 3) - 1;
    return table[row][draw];
}

std::vector<tournamentTeam> recordsFor(const std::vector<std::string>& names, std::size_t count) {
    std::vector<tournamentTeam> out;
    for (std::size_t i = 0; i < count && i < names.size(); ++i)
        out.emplace_back(names[i], 0, static_cast<int>(i), false, 0, 0, 0, false);
    return out;
}

// Only the first `count` entries of a round's list count; it is filled once.
void fillRound(std::vector<tournamentTeam>& round, const std::vector<std::string>& names, std::size_t count) {
    // A full round is kept as it is. Its first name came from the last winner at that time, so
    // filling it again after another match would change the pairing.
    if (round.size() >= count) return;
    round = recordsFor(names, count);
}

// Gives an empty name past the end, so callers can ask for a slot of a round that is not filled.
std::string nameAt(const std::vector<tournamentTeam>& round, std::size_t i) {
    return i < round.size() ? round[i].name : std::string();
}

}  // namespace

std::vector<std::string> teamLineUp(const GameContext& ctx) {
    // The club list and one more code make the sixteen; the spare after them stands in for the
    // player's own code, so no team is in the cup twice.
    std::vector<std::string> list = ControllerScript::getArrayOfClubTeams();
    list.push_back("SPR");
    list.push_back("6ERS");
    const std::string& me = ctx.constants.mySelectedTeam;
    const std::string last = list.back();
    // The player takes slot 0, which puts the player in group A; the opponent search starts at
    // slot 1 for this reason. The club that stood first drops out.
    list[0] = me;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i] == me) list[i] = last;
    // Cuts off the spare at the end. A list that came out shorter would be padded with empty
    // names.
    list.resize(kTeams);
    return list;
}

void prepareGroupStage(GameContext& ctx) {
    wcGameConstants& wc = ctx.wc;
    // Teams are created only for a cup with no match played and no teams, so a loaded cup keeps
    // its table.
    if (wc.wcMatchNumber != 0 || !wc.wcPlayingTeams.empty()) return;
    wc.wcPlayingTeams = recordsFor(teamLineUp(ctx), kTeams);
}

std::array<int, kGroupSize> groupOrder(const GameContext& ctx, int group) {
    std::array<int, kGroupSize> order{};
    // Group g owns four neighbouring slots: g = 1 starts as 4, 5, 6, 7. With too few teams, or
    // before the first match, this line-up order is returned unsorted.
    std::iota(order.begin(), order.end(), group * kGroupSize);
    const std::vector<tournamentTeam>& teams = ctx.wc.wcPlayingTeams;
    if (static_cast<int>(teams.size()) < (group + 1) * kGroupSize) return order;
    if (ctx.wc.wcMatchNumber > 0)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Points alone decide. The sort is stable, so teams level on points keep their line-up
            // order, and the player in slot 0 comes first in group A on a tie.
            return teams[static_cast<std::size_t>(a)].pointss > teams[static_cast<std::size_t>(b)].pointss;
        });
    return order;
}

// Returns the group winners A to D at 0 to 3 and the runners-up A to D at 4 to 7, with empty names
// where teams are missing.
std::vector<std::string> qualifierNames(const GameContext& ctx) {
    const std::vector<tournamentTeam>& teams = ctx.wc.wcPlayingTeams;
    std::vector<std::string> firsts, seconds;
    for (int g = 0; g < kGroups; ++g) {
        const auto order = groupOrder(ctx, g);
        std::string first = nameAt(teams, static_cast<std::size_t>(order[0]));
        std::string second = nameAt(teams, static_cast<std::size_t>(order[1]));
        // A player who finished second in group A trades places with the winner, because the
        // knockout rounds expect the player in slot 0.
        if (g == 0 && isPlayer(ctx, second)) std::swap(first, second);
        firsts.push_back(first);
        seconds.push_back(second);
    }
    firsts.insert(firsts.end(), seconds.begin(), seconds.end());
    return firsts;
}

bool playerQualified(const GameContext& ctx) {
    const std::vector<std::string> q = qualifierNames(ctx);
    return isPlayer(ctx, q[0]) || isPlayer(ctx, q[4]);
}

std::string nextGroupOpponent(GameContext& ctx) {
    std::vector<tournamentTeam>& teams = ctx.wc.wcPlayingTeams;
    tournamentTeam* chosen = nullptr;
    for (std::size_t i = 1; i < kGroupSize && i < teams.size(); ++i) {
        if (teams[i].alreadyPlayedWithHost || isPlayer(ctx, teams[i].name)) continue;
        chosen = &teams[i];
        break;
    }
    if (!chosen) {
        for (std::size_t i = 1; i < kGroupSize && i < teams.size(); ++i) {
            // When all opponents were met, the one with the fewest matches is taken. The strict
            // comparison keeps the earlier team on a tie.
            const auto played = [](const tournamentTeam& t) { return t.win + t.lose + t.draw; };
            if (isPlayer(ctx, teams[i].name)) continue;
            if (!chosen || played(teams[i]) < played(*chosen)) chosen = &teams[i];
        }
        if (chosen) engine::logWarning("World cup: every group opponent was met; " + chosen->name + " again");
    }
    if (!chosen) {
        engine::logError("World cup: group A has no opponent");
        return ctx.controller.team2Name;
    }
    // The mark is set when the opponent is drawn, before the match is played, so the next call
    // picks another team.
    chosen->alreadyPlayedWithHost = true;
    ctx.constants.tournamentOppenentTeam = chosen->name;
    ctx.controller.team2Name = chosen->name;
    return chosen->name;
}

// A drawn knockout match takes the player through; in a group a draw is not a win.
bool countsAsWon(const MatchOutcome& o, bool knockoutRound) { return o.won || (knockoutRound && o.draw); }

int coinsFor(const MatchOutcome& o, bool knockoutRound) {
    // The draw is tested first, so a drawn knockout match pays the draw coins even though it
    // counts as won.
    if (o.draw) return wcGameConstants::coinsEarnWCMatchDraw;
    return countsAsWon(o, knockoutRound) ? wcGameConstants::coinsEarnWCMatchWin : wcGameConstants::coinsEarnWCMatchLose;
}

void scoreGroupMatch(GameContext& ctx, const MatchOutcome& o, engine::Random& random) {
    wcGameConstants& wc = ctx.wc;
    std::vector<tournamentTeam>& teams = wc.wcPlayingTeams;
    const std::string opponent = ctx.constants.tournamentOppenentTeam.value_or("");
    const std::size_t groupA = std::min<std::size_t>(kGroupSize, teams.size());
    for (std::size_t i = 0; i < groupA; ++i) {
        tournamentTeam& t = teams[i];
        const bool mine = isPlayer(ctx, t.name);
        if (!mine && t.name != opponent) continue;
        // o.won tells whether the player won, so comparing it with mine gives each side's result.
        // If the player lost, o.won is false: the player's row gets a loss and the opponent's,
        // where mine is false too, gets a win.
        recordResult(ctx, t, o.draw ? Result::Draw : o.won == mine ? Result::Win : Result::Loss);
    }
    // Raised before the other groups are scored, because otherGroupResults expects the new number:
    // the first match uses row 1.
    ++wc.wcMatchNumber;

    for (int g = 1; g < kGroups; ++g) {
        const auto& results = otherGroupResults(wc.wcMatchNumber, random.Range(0, 2));
        for (int k = 0; k < kGroupSize; ++k) {
            const std::size_t i = static_cast<std::size_t>(g * kGroupSize + k);
            // Skips the two teams that already had their result recorded above, so neither is
            // counted twice.
            if (i >= teams.size() || isPlayer(ctx, teams[i].name) || teams[i].name == opponent) continue;
            recordResult(ctx, teams[i], results[static_cast<std::size_t>(k)]);
        }
    }

    // The two group A teams that did not meet the player play each other. One wins and one loses
    // at random; this match has no draw.
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < groupA; ++i)
        if (!isPlayer(ctx, teams[i].name) && teams[i].name != opponent) others.push_back(i);
    if (others.size() >= 2) {
        const bool firstWins = random.Range(0, 2) == 0;
        recordResult(ctx, teams[others[0]], firstWins ? Result::Win : Result::Loss);
        recordResult(ctx, teams[others[1]], firstWins ? Result::Loss : Result::Win);
    }
}

void buildKnockoutTables(GameContext& ctx) {
    wcGameConstants& wc = ctx.wc;
    std::vector<std::string>& q = ctx.wcQualifierNames;
    // After a restart the names are gone until the groups are shown: they follow from the table.
    if (q.size() < 8 || std::all_of(q.begin(), q.end(), [](const std::string& s) { return s.empty(); }))
        q = qualifierNames(ctx);
    // If the player lost, this is the opponent's name, so the next round starts with that team and
    // nextKnockoutOpponent finds the player out.
    const std::string winner = ctx.controller.winningTeam.value_or("");
    fillRound(wc.wcKOTeams, q, 8);
    // The player's side meets q[1] in the quarter-final, q[2] in the semi-final and q[7] in the
    // final: the winners of groups B and C, then the runner-up of D. The other pairings are fixed,
    // not played.
    if (wc.wcknockoutMatch > 0) fillRound(wc.wcSFTeams, {winner, q[2], q[5], q[7]}, 4);
    if (wc.wcknockoutMatch > 1) fillRound(wc.wcFinalTeams, {winner, q[7]}, 2);
}

std::optional<std::string> nextKnockoutOpponent(const GameContext& ctx) {
    const wcGameConstants& wc = ctx.wc;
    const std::vector<tournamentTeam>* round = wc.wcknockoutMatch == 0   ? &wc.wcKOTeams
                                               : wc.wcknockoutMatch == 1 ? &wc.wcSFTeams
                                               : wc.wcknockoutMatch == 2 ? &wc.wcFinalTeams
                                                                         : nullptr;
    // Slot 0 must hold the player and slot 1 is the opponent. No value means the player is out,
    // the round is not filled yet, or all three rounds are played.
    if (!round || !isPlayer(ctx, nameAt(*round, 0))) return std::nullopt;
    return nameAt(*round, 1);
}

Stage stageOf(const GameContext& ctx) {
    // The knockout count is tested first, since the group matches are over by then as well and
    // would give Knockout.
    if (ctx.wc.wcknockoutMatch >= kKnockoutRounds) return Stage::Finished;
    return ctx.wc.wcMatchNumber >= wcGameConstants::wcTotalMatches ? Stage::Knockout : Stage::Group;
}

ResultEffect applyMatchResult(GameContext& ctx, const MatchOutcome& outcome) {
    wcGameConstants& wc = ctx.wc;
    // Must be read before the round is counted below: counting the final turns the stage into
    // Finished.
    const bool knockoutRound = stageOf(ctx) == Stage::Knockout;
    ResultEffect effect;
    effect.won = countsAsWon(outcome, knockoutRound);
    effect.coins = coinsFor(outcome, knockoutRound);
    rewards::addCoinsUnflushed(ctx, effect.coins);
    // The recorded winner fills the next round's first slot: the real opponent when the player
    // lost, whatever name the match gave the other side.
    ctx.controller.winningTeam = effect.won ? ctx.constants.mySelectedTeam : ctx.controller.team2Name;
    if (knockoutRound) {
        // A lost round is counted too. Losing the semi-final moves the count from 1 to 2 with the
        // opponent as winner, and buyReplay undoes both.
        ++wc.wcknockoutMatch;
        if (wc.wcknockoutMatch >= kKnockoutRounds) {
            // The prize is only armed here; the prize screen takes it and pays, so it is not part
            // of effect.coins.
            effect.finalPlayed = true;
            if (effect.won)
                rewards::armVictoryPrize(ctx, GameMode::QUARTERFINAL);
            else
                rewards::armRunnerUpPrize(ctx);
        }
    }
    wc.wcSavetournamentStaticVariablesValue();
    return effect;
}

// Compares the last recorded winner, so the answer is about the final only once the final has been
// applied.
bool finalWon(const GameContext& ctx) { return ctx.controller.winningTeam == ctx.constants.mySelectedTeam; }

int finalPrize(const GameContext& ctx) {
    return finalWon(ctx) ? wcGameConstants::coinsToWinCup : wcGameConstants::coinsToLooseCup;
}

bool buyReplay(GameContext& ctx) {
    GameConstants& c = ctx.constants;
    // Tested before anything is changed, so a refused purchase leaves coins and cup as they were.
    if (c.getCoins() < wcGameConstants::coinsToRestartwcMatch) return false;
    ctx.store.setInt(keys::COINS_KEY, c.getCoins() - wcGameConstants::coinsToRestartwcMatch);
    wcGameConstants& wc = ctx.wc;
    // A group match is not scored until the player leaves its result screen, so only a knockout
    // round has to be taken back.
    if (wc.wcknockoutMatch > 0) {
        --wc.wcknockoutMatch;
        // A final replayed owes no prize until it is played again.
        rewards::takeVictoryPrize(ctx, GameMode::QUARTERFINAL);
        rewards::takeRunnerUpPrize(ctx);
    }
    // The defeat had recorded the opponent as winner; this puts the player back as the team that
    // goes on.
    ctx.controller.winningTeam = ctx.constants.mySelectedTeam;
    wc.wcSavetournamentStaticVariablesValue();
    ctx.store.save();
    return true;
}

}  // namespace worldcup
