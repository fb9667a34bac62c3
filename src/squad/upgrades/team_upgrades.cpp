/*
 * Sets the price of each rating's next step and carries out the purchase. buy relies on offer for
 * both price and cap, the same function the screen reads, so the two agree as long as the rating
 * is unchanged.
 */
#include "squad/upgrades/team_upgrades.h"

#include "engine/core/world.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"

namespace team_upgrades {

int accuracyPrice(float accuracy) { return static_cast<int>(accuracy); }
// The cast drops the fraction: a quickness of 5.2 gives 66.82 and costs 66 coins.
int quicknessPrice(float quickness) { return static_cast<int>(quickness * kQuicknessToPercent); }
int dunkPrice(int dunks) { return dunks * kDunkPricePerDunk; }

const char* itemName(Rating r) {
    switch (r) {
        case Rating::Accuracy: return "Gain Accuracy";
        case Rating::Quickness: return "Gain Quickness";
        case Rating::Dunks: return "Gain Dunks";
    }
    return "";
}

Offer offer(engine::World& world, Rating r) {
    TeamManagementScript& team = TeamManagementScript::of(world);
    switch (r) {
        case Rating::Accuracy: {
            const float a = team.getMyTeamAccuracy();
            return {accuracyPrice(a), a < kAccuracyCap};
        }
        case Rating::Quickness: {
            const float q = team.getMyTeamQuickness();
            return {quicknessPrice(q), q < kQuicknessCap};
        }
        case Rating::Dunks: {
            const int d = team.getMyTeamDunks();
            // The comparison includes the cap, so at 10 dunks one more step is on offer for 200
            // coins and leads to 11.
            return {dunkPrice(d), d <= kDunkCap};
        }
    }
    return {};
}

Result buy(engine::World& world, Rating r) {
    GameContext& ctx = GameContext::of(world);
    TeamManagementScript& team = TeamManagementScript::of(world);
    const Offer o = offer(world, r);
    // The cap is checked before the coins, so a capped rating reports AtCap whatever the balance.
    if (!o.buyable) return Result::AtCap;
    const int coins = ctx.constants.getCoins();
    // A balance equal to the price is enough and leaves 0 coins.
    if (coins < o.price) return Result::NotEnoughCoins;
    ctx.constants.updateCoins(coins - o.price);
    switch (r) {
        case Rating::Accuracy: team.setMyTeamAccuracy(team.getMyTeamAccuracy() + kAccuracyStep); break;
        case Rating::Quickness: team.setMyTeamQuickness(team.getMyTeamQuickness() + kQuicknessStep); break;
        case Rating::Dunks: team.setMyTeamDunks(team.getMyTeamDunks() + kDunkStep); break;
    }
    return Result::Bought;
}

}  // namespace team_upgrades
