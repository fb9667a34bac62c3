/*
 * Turns the series number and the run flag, both kept in ctx.ko, into opponents, messages and
 * rewards. Match m is played against America index 9 - m, so the series walks the list from index
 * 8 down to 1, and number 9 marks the finished run. prepareSeries has to run before seriesWon,
 * runGoesOn and ladderMessage, because they judge by the team2Name and the flag it fills in.
 * applyMatchResult moves the number on or ends the run, and buyReplay takes one step back.
 */
#include "competitions/knockout/knockout_rules.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "profile/achievements.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace knockout {

namespace {

constexpr int kSeriesLength = 8;

std::string americaTeam(int index) {
    if (index < 0 || index >= static_cast<int>(catalogue::AmericanTeams.size())) return "";
    return std::string(catalogue::AmericanTeams[static_cast<std::size_t>(index)]);
}

// Both callers finish with store.save(), so the series and the coins changed before it are saved
// together.
void storeSeries(GameContext& ctx) {
    ctx.ko.saveSuddenDeathTournament();
    ctx.store.setInt(keys::isSuddenMatchWinner, ctx.ko.isSuddenMatchWinner);
}

}  // namespace

std::string slotTeam(const GameContext& ctx, int slot) {
    // Slot 0 gives index 8 and slot 7 index 1, so slot m - 1 shows the opponent prepareSeries
    // picks for match m.
    const std::string team = americaTeam(8 - slot);
    return team == ctx.constants.mySelectedTeam ? kSubstituteTeam : team;
}

std::string shortName(const std::string& name) {
    // By characters, not bytes: the America names are Chinese.
    std::string out;
    int taken = 0;
    for (std::size_t i = 0; i < name.size() && taken < 3; ++taken) {
        std::size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The lead byte of a UTF-8 character tells its length: 0xE5 is at least 0xE0 but below
        // 0xF0, so three bytes are copied as one character.
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        len = std::min(len, name.size() - i);
        if (len == 1)
            out += static_cast<char>(std::toupper(c));
        else
            out += name.substr(i, len);
        i += len;
    }
    return out;
}

void prepareSeries(GameContext& ctx) {
    const int m = ctx.ko.suddenDeathMatchNumber;
    const std::string team = americaTeam(9 - m);
    if (team != ctx.constants.mySelectedTeam) {
        ctx.controller.team2Name = team;
        ctx.controller.team2 = 9 - m;
    } else {
        ctx.controller.team2 = 0;
        ctx.controller.team2Name = kSubstituteTeam;
    }
    ctx.ko.isSuddenMatchWinner = ctx.store.getInt(keys::isSuddenMatchWinner, 1);
}

bool seriesWon(const GameContext& ctx) {
    // Index 0 is what prepareSeries picks for number 9, the number stored after the eighth win.
    return ctx.controller.team2Name == americaTeam(0) && ctx.ko.isSuddenMatchWinner == 1;
}

bool runGoesOn(const GameContext& ctx) {
    return ctx.controller.team2Name != americaTeam(0) && ctx.ko.isSuddenMatchWinner == 1;
}

std::string ladderMessage(const GameContext& ctx) {
    // Has to come first: a finished series also has the flag at 1 and would get the second
    // message.
    if (seriesWon(ctx)) return "congratulations!!! you win the tournament.";
    if (ctx.ko.isSuddenMatchWinner == 1) return "knockout all teams.";
    return "you are knocked out !!!";
}

bool countsAsWon(const MatchOutcome& o) { return o.won || o.draw; }

ResultEffect applyMatchResult(GameContext& ctx, const MatchOutcome& outcome) {
    ResultEffect effect;
    effect.won = countsAsWon(outcome);
    koGameConstants& ko = ctx.ko;
    if (!effect.won) {
        effect.coins = GameConstants::coinsEarnKnockoutLose;
        rewards::addCoinsUnflushed(ctx, effect.coins);
        // The number stays where it is, so the ladder still stands at the match that was lost.
        ko.isSuddenMatchWinner = 0;
        storeSeries(ctx);
        ctx.store.save();
        return effect;
    }
    effect.coins = koGameConstants::coinsToWinSuddenDeathMatch;
    rewards::addCoinsUnflushed(ctx, effect.coins);
    // Judged before the increment: match 8 satisfies 8 >= 8, and the number then becomes 9.
    effect.seriesComplete = ko.suddenDeathMatchNumber >= kSeriesLength;
    ++ko.suddenDeathMatchNumber;
    ko.isSuddenMatchWinner = 1;
    storeSeries(ctx);
    if (effect.seriesComplete) {
        rewards::armVictoryPrize(ctx, GameMode::KNOCKOUT);
        ctx.constants.KnockoutQuitAndResetStaticVariables();
        ctx.store.save();
        AchievementManager(ctx.store).earnOnce(AchievementManager::AchievementNames::WINKNOCKOUT);
        return effect;
    }
    ++ctx.constants.knockoutMatchNumber;
    // The three-step ladder saves (and flushes) only when it was drawn; the series is saved anyway.
    ctx.constants.SaveKnockoutStaticVariablesValue();
    ctx.store.save();
    return effect;
}

bool buyReplay(GameContext& ctx) {
    GameConstants& c = ctx.constants;
    if (c.getCoins() < koGameConstants::coinsToRestartSuddenDeathMatch) return false;
    ctx.store.setInt(keys::COINS_KEY, c.getCoins() - koGameConstants::coinsToRestartSuddenDeathMatch);
    // The win just recorded moved the series on; the replay is of that same match.
    if (ctx.ko.suddenDeathMatchNumber > 1) --ctx.ko.suddenDeathMatchNumber;
    if (c.knockoutMatchNumber > 0) --c.knockoutMatchNumber;
    storeSeries(ctx);
    ctx.store.save();
    return true;
}

void resetSeries(GameContext& ctx) {
    ctx.ko.SuddenDeathQuitAndResetStaticVariables();
    ctx.ko.suddenDeathMatchNumber = 1;
}

}  // namespace knockout
