#pragma once
// The three team ratings the coins buy (accuracy, quickness, dunks): one step at a time, at a
// price that grows with the rating, up to a cap. The ratings are read and written through the
// team's stored attributes (TeamManagementScript), the coins through the stored balance, both
// afresh at every purchase.
#include <string>

namespace engine {
class World;
}

namespace team_upgrades {

enum class Rating { Accuracy, Quickness, Dunks };

inline constexpr float kAccuracyStep = 5.0f;
inline constexpr float kAccuracyCap = 95.0f;  // buyable while below
inline constexpr float kQuicknessStep = 0.2f;
inline constexpr float kQuicknessCap = 7.0f;  // buyable while below
inline constexpr float kQuicknessToPercent = 12.85f;
inline constexpr int kDunkStep = 1;
inline constexpr int kDunkCap = 10;  // buyable while at most this
inline constexpr int kDunkPricePerDunk = 20;

// Prices of the next step, whole coins.
int accuracyPrice(float accuracy);
int quicknessPrice(float quickness);
int dunkPrice(int dunks);

// The item names the not-enough-coins dialog shows.
const char* itemName(Rating r);

struct Offer {
    int price = 0;
    bool buyable = false;  // below the cap
};
Offer offer(engine::World& world, Rating r);

enum class Result { Bought, NotEnoughCoins, AtCap };
// Takes the price from the balance and stores the next step, or changes nothing.
Result buy(engine::World& world, Rating r);

}  // namespace team_upgrades
