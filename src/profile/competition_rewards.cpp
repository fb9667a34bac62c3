/*
 * Keeps a result screen that opens again from paying again. Match steps are remembered in the
 * run's ledger by match count, while a competition prize is remembered in a single store key, so
 * arming one prize replaces another that is still due.
 */
#include "profile/competition_rewards.h"

#include "engine/core/log.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace rewards {

bool firstTimeForThisMatch(GameContext& ctx, ResultStep step) {
    int& slot = step == ResultStep::Pay ? ctx.resultLedger.paidForMatch : ctx.resultLedger.scoredForMatch;
    const int match = ctx.controller.totalNumberOfMatchesPlayed();
    // The ledger starts at -1, so even a count of 0 is new. After paying at count 5, another call
    // at 5 is refused until the count reaches 6.
    if (slot == match) {
        engine::logInfo(std::string("Result of match ") + std::to_string(match) + " already " +
                        (step == ResultStep::Pay ? "paid" : "scored") + "; not again");
        return false;
    }
    slot = match;
    return true;
}

void addCoinsUnflushed(GameContext& ctx, int coins) {
    if (coins == 0) return;
    ctx.store.setInt(keys::COINS_KEY, ctx.constants.getCoins() + coins);
}

void armVictoryPrize(GameContext& ctx, GameMode mode) { ctx.store.setInt(kPrizeDueKey, static_cast<int>(mode)); }

bool takeVictoryPrize(GameContext& ctx, GameMode mode) {
    // The world cup's knockout rounds are played in QUARTERFINAL; its prize is armed under that.
    const int due = ctx.store.getInt(kPrizeDueKey, static_cast<int>(GameMode::NONE));
    const bool cup = [](GameMode m) { return m == GameMode::WORLDCUP || m == GameMode::QUARTERFINAL; }(mode);
    const bool match =
        due == static_cast<int>(mode) ||
        (cup && (due == static_cast<int>(GameMode::WORLDCUP) || due == static_cast<int>(GameMode::QUARTERFINAL)));
    if (!match) return false;
    // A mismatch has returned before this write, so asking for the wrong mode leaves the prize
    // due.
    ctx.store.setInt(kPrizeDueKey, static_cast<int>(GameMode::NONE));
    return true;
}

namespace {
// Shares the key with the mode numbers, so it must differ from each of them.
constexpr int kRunnerUpDue = 100;  // not a mode
}

void armRunnerUpPrize(GameContext& ctx) { ctx.store.setInt(kPrizeDueKey, kRunnerUpDue); }

bool takeRunnerUpPrize(GameContext& ctx) {
    if (ctx.store.getInt(kPrizeDueKey, 0) != kRunnerUpDue) return false;
    ctx.store.setInt(kPrizeDueKey, static_cast<int>(GameMode::NONE));
    return true;
}

}  // namespace rewards
