/*
 * Plays whole competitions match by match and writes each as one line of JSON. CompetitionRun
 * holds one competition's profile, random draws and match list. The function for each mode sets up
 * the shared context and then repeats one cycle: the rules choose an opponent, play simulates a
 * match against it, the rules apply the outcome, and the coins are noted. Each match runs in a
 * world of its own, so the competition's progress is carried by the context and not by the match.
 */
#include "app/simulate_competitions.h"

#include <functional>
#include <optional>
#include <vector>

#include "app/simulate_command.h"
#include "competitions/knockout/knockout_rules.h"
#include "competitions/setup/versus_menu.h"
#include "competitions/tournament/tournament_rules.h"
#include "competitions/worldcup/worldcup_rules.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/settings_store.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"

namespace {

// One entry of the report's match list. play fills it in except for coins, which the rules work
// out only afterwards.
struct PlayedMatch {
    std::string stage;
    std::string opponent;
    int strength = 0;
    int score[2] = {0, 0};
    std::string result;  // "won", "drawn", "lost"
    int coins = 0;
};

// One competition in progress: its own profile and draws, and the matches played so far.
class CompetitionRun {
public:
    // ctx_ is built from store_ and random_, so both are declared before it. options_ is only a
    // reference and must outlive the run.
    CompetitionRun(const SimulateOptions& options, std::uint64_t seed)
        : options_(options), seed_(seed), random_(seed), ctx_(store_, random_) {
        ctx_.constants.loadMySelectedTeam();
    }

    GameContext& ctx() { return ctx_; }
    engine::Random& random() { return random_; }

    // The pre-match screen's strength row for the current progress, then a real match against
    // team2Name; answers its outcome.
    MatchOutcome play(const std::string& stage) {
        SimulateOptions o = options_;
        o.opponent = ctx_.controller.team2Name;
        o.strength = strengthIndexForMode(ctx_, 0);
        // The seeds of neighbouring competitions stay apart while each plays at most 64 matches:
        // seed 5 gives 320, 321 and on, seed 6 starts at 384. The list does not hold this match
        // yet, so the first one adds 0.
        const MatchReport r = simulateMatch(o, seed_ * 64 + static_cast<std::uint64_t>(matches_.size()));
        MatchOutcome outcome;
        outcome.scoreLocal = r.scoreHuman;
        outcome.scoreVisiting = r.scoreComputer;
        // Judged by score alone, so a match stopped by the frame limit counts with the score it
        // had reached.
        outcome.won = r.scoreHuman > r.scoreComputer;
        outcome.draw = r.scoreHuman == r.scoreComputer;
        // What the match leaves in the shared state for the result screens.
        ctx_.controller.winningTeam = outcome.won    ? ctx_.constants.mySelectedTeam
                                      : outcome.draw ? std::string()
                                                     : ctx_.controller.team2Name;
        ctx_.controller.matchDraw = outcome.draw;
        PlayedMatch m;
        m.stage = stage;
        m.opponent = ctx_.controller.team2Name;
        m.strength = o.strength.value_or(-1);
        m.score[0] = r.scoreHuman;
        m.score[1] = r.scoreComputer;
        m.result = outcome.won ? "won" : outcome.draw ? "drawn" : "lost";
        matches_.push_back(m);
        return outcome;
    }
    // Must follow play and come before the next match, since it writes to the last entry. It only
    // notes the coins for the report; unlike chargeFee and payPrize it does not touch the balance.
    void paidForLastMatch(int coins) {
        if (!matches_.empty()) matches_.back().coins = coins;
        matchCoins_ += coins;
    }
    void chargeFee(int fee) {
        fee_ = fee;
        ctx_.constants.updateCoins(ctx_.constants.getCoins() - fee);
    }
    void payPrize(int coins) {
        prize_ = coins;
        ctx_.constants.AddCoins(coins);
    }

    // The report; `extra` is the competition's own part (standings, round reached).
    std::string json(const std::string& outcome, const std::string& eliminatedAt, const std::string& extra) const {
        std::string s = "{\"seed\":" + std::to_string(seed_) + ",\"mode\":" + jsonQuoted(options_.mode) +
                        ",\"team\":" + jsonQuoted(ctx_.constants.mySelectedTeam) + ",\"matches\":[";
        for (std::size_t i = 0; i < matches_.size(); ++i) {
            const PlayedMatch& m = matches_[i];
            s += std::string(i ? "," : "") + "{\"stage\":" + jsonQuoted(m.stage) +
                 ",\"opponent\":" + jsonQuoted(m.opponent) + ",\"strength\":" + std::to_string(m.strength) +
                 ",\"score\":[" + std::to_string(m.score[0]) + "," + std::to_string(m.score[1]) + "],\"result\":\"" +
                 m.result + "\",\"coins\":" + std::to_string(m.coins) + "}";
        }
        // extra goes between two commas, so it has to be one or more complete key and value pairs
        // with no comma at either end. The balance is read now, so a prize must be paid before the
        // report is built.
        s += "]," + extra + ",\"coins\":{\"fee\":" + std::to_string(fee_) +
             ",\"matches\":" + std::to_string(matchCoins_) + ",\"prize\":" + std::to_string(prize_) +
             ",\"balance\":" + std::to_string(ctx_.constants.getCoins()) + "},\"outcome\":" + jsonQuoted(outcome);
        if (!eliminatedAt.empty()) s += ",\"eliminated_at\":" + jsonQuoted(eliminatedAt);
        return s + "}";
    }

private:
    const SimulateOptions& options_;
    std::uint64_t seed_;
    engine::SettingsStore store_;
    engine::Random random_;
    GameContext ctx_;
    std::vector<PlayedMatch> matches_;
    int fee_ = 0, matchCoins_ = 0, prize_ = 0;
};

std::string standingsJson(const std::vector<tournamentTeam>& teams) {
    std::string s = "\"standings\":[";
    // The table as it is shown: the leader first.
    for (std::size_t i = teams.size(); i-- > 0;) {
        const tournamentTeam& t = teams[i];
        // The leader is last in the input, so i counts down: 2, 1, 0 for three teams. Only the
        // first pass has i + 1 equal to the size and omits the comma. An empty list never gets
        // here.
        s += std::string(i + 1 == teams.size() ? "" : ",") + "{\"team\":" + jsonQuoted(t.name) +
             ",\"points\":" + std::to_string(t.pointss) + ",\"won\":" + std::to_string(t.win) +
             ",\"lost\":" + std::to_string(t.lose) + ",\"drawn\":" + std::to_string(t.draw) + "}";
    }
    return s + "]";
}

// The fee and the table come before any match. Each turn needs its opponent chosen before play,
// which reads team2Name, and the turn marked as the last match writes the report.
std::string playTournament(CompetitionRun& run) {
    GameContext& ctx = run.ctx();
    ctx.modes.mode = GameMode::TOURNAMENT;
    run.chargeFee(GameConstants::coinsToUnlockTournament);
    ctx.constants.unLockTournament();
    tournament::prepareStandings(ctx, run.random());
    for (int k = 0; k < GameConstants::tournamentTotalMatches; ++k) {
        tournament::chooseNextOpponent(ctx);
        const MatchOutcome outcome = run.play("match " + std::to_string(k + 1));
        const tournament::ResultEffect effect = tournament::applyMatchResult(ctx, outcome, run.random());
        run.paidForLastMatch(effect.coins);
        if (!effect.lastMatch) continue;
        if (rewards::takeVictoryPrize(ctx, GameMode::TOURNAMENT)) run.payPrize(GameConstants::coinsEarntournamentWin);
        const std::string locked = ctx.constants.isTournamentUnlock() ? "false" : "true";
        return run.json(effect.playerWon ? "won" : "lost", "",
                        standingsJson(effect.finalStandings) + ",\"mode_locked\":" + locked);
    }
    return run.json("unfinished", "", "\"standings\":[]");
}

// No fee is charged here, so the report shows 0. The loop has no counter: it ends at the first
// match that is not won, at the completed series, or when runGoesOn says no.
std::string playKnockout(CompetitionRun& run) {
    GameContext& ctx = run.ctx();
    ctx.modes.mode = GameMode::KNOCKOUT;
    ctx.ko.LoadSuddenDeathTournament();
    for (;;) {
        knockout::prepareSeries(ctx);
        if (!knockout::runGoesOn(ctx)) break;
        // Kept before applyMatchResult, which is given the context and may move the number on.
        // Going out against opponent 4 reports 3 beaten.
        const int m = ctx.ko.suddenDeathMatchNumber;
        const MatchOutcome outcome = run.play("opponent " + std::to_string(m));
        const knockout::ResultEffect effect = knockout::applyMatchResult(ctx, outcome);
        run.paidForLastMatch(effect.coins);
        if (!effect.won)
            return run.json("eliminated", "opponent " + std::to_string(m), "\"beaten\":" + std::to_string(m - 1));
        if (effect.seriesComplete) {
            if (rewards::takeVictoryPrize(ctx, GameMode::KNOCKOUT))
                run.payPrize(koGameConstants::coinsToWinSuddenDeathTournament);
            return run.json("won", "", "\"beaten\":8");
        }
    }
    return run.json("unfinished", "", "\"beaten\":" + std::to_string(ctx.ko.suddenDeathMatchNumber - 1));
}

std::string groupJson(const GameContext& ctx) {
    std::string s = "\"groups\":{";
    for (int g = 0; g < worldcup::kGroups; ++g) {
        s += std::string(g ? "," : "") + "\"" + static_cast<char>('A' + g) + "\":[";
        const auto order = worldcup::groupOrder(ctx, g);
        for (int i = 0; i < worldcup::kGroupSize; ++i) {
            const tournamentTeam& t =
                ctx.wc.wcPlayingTeams[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            s += std::string(i ? "," : "") + "{\"team\":" + jsonQuoted(t.name) +
                 ",\"points\":" + std::to_string(t.pointss) + "}";
        }
        s += "]";
    }
    return s + "}";
}

std::string playWorldCup(CompetitionRun& run) {
    static const char* const kRounds[] = {"quarter-final", "semi-final", "final"};
    GameContext& ctx = run.ctx();
    ctx.modes.mode = GameMode::WORLDCUP;
    run.chargeFee(GameConstants::coinsToUnlockWorldCup);
    ctx.constants.unlockWorldCup();
    ctx.controller.team1Name = ctx.constants.mySelectedTeam;
    worldcup::prepareGroupStage(ctx);
    for (int k = 0; k < wcGameConstants::wcTotalMatches; ++k) {
        worldcup::nextGroupOpponent(ctx);
        MatchOutcome outcome = run.play("group match " + std::to_string(k + 1));
        run.paidForLastMatch(worldcup::applyMatchResult(ctx, outcome).coins);
        worldcup::scoreGroupMatch(ctx, outcome, run.random());
    }
    // Written now, so the report shows the group tables as they stood before the knockout rounds
    // use the context.
    const std::string groups = groupJson(ctx);
    if (!worldcup::playerQualified(ctx))
        return run.json("eliminated", "group stage", groups + ",\"reached\":\"group stage\"");
    // play takes the strength row from the context, so the mode moves on before the first knockout
    // match.
    ctx.modes.mode = GameMode::QUARTERFINAL;
    ctx.wcQualifierNames = worldcup::qualifierNames(ctx);
    for (int round = 0; round < worldcup::kKnockoutRounds; ++round) {
        worldcup::buildKnockoutTables(ctx);
        const std::optional<std::string> opponent = worldcup::nextKnockoutOpponent(ctx);
        const std::string reached = std::string(",\"reached\":\"") + kRounds[round] + "\"";
        if (!opponent) {
            // No next opponent means the player went out in the round before: when round is 2, the
            // report names the semi-final.
            const std::string lost = kRounds[round - 1];
            return run.json("eliminated", lost, groups + ",\"reached\":\"" + lost + "\"");
        }
        ctx.controller.team2Name = *opponent;
        const MatchOutcome outcome = run.play(kRounds[round]);
        const worldcup::ResultEffect effect = worldcup::applyMatchResult(ctx, outcome);
        run.paidForLastMatch(effect.coins);
        // Before the final the loop simply goes on; a lost round shows up at the next turn as a
        // missing opponent.
        if (!effect.finalPlayed) continue;
        const bool won = worldcup::finalWon(ctx);
        // Only the chosen prize function is called, so at most one prize is taken. A lost final is
        // reported as runner-up, without an eliminated_at key.
        if (won ? rewards::takeVictoryPrize(ctx, GameMode::QUARTERFINAL) : rewards::takeRunnerUpPrize(ctx))
            run.payPrize(worldcup::finalPrize(ctx));
        return run.json(won ? "won" : "runner-up", "", groups + reached);
    }
    return run.json("unfinished", "", groups);
}

}  // namespace

std::string simulateCompetition(const SimulateOptions& options, std::uint64_t seed) {
    CompetitionRun run(options, seed);
    if (options.mode == "knockout") return playKnockout(run);
    if (options.mode == "worldcup") return playWorldCup(run);
    return playTournament(run);
}

// With seed 7 and three competitions the seeds are 7, 8 and 9. Each line is flushed at once, so a
// long run shows its results as they come.
int runCompetitionSimulations(const SimulateOptions& options, std::ostream& out) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    for (int i = 0; i < options.matches; ++i) {
        out << simulateCompetition(options, options.seed + static_cast<std::uint64_t>(i)) << "\n";
        out.flush();
    }
    engine::setStderrLogLevel(engine::LogLevel::Info);
    return 0;
}
