/*
 * Wraps the settings store in typed reads and writes for coins, profile values and unlock flags.
 * Reads go to the store on each call and supply a default for an absent key, while performance
 * also passes through a field. The unlock, lock and coin writes flush at once; the performance,
 * uniform and team selection writes only set the value.
 */
#include "profile/game_constants.h"

#include "profile/flags.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/team_catalogue.h"

namespace {
constexpr int kStartingCoins = 200;
constexpr int kRosterSize = 15;

void writeFlagAndFlush(engine::SettingsStore& store, const std::string& key, int value) {
    store.setInt(key, value);
    store.save();
}
}  // namespace

int GameConstants::getCoins() const { return ctx_.store.getInt(keys::COINS_KEY, kStartingCoins); }

void GameConstants::updateCoins(int coins) {
    ctx_.store.setInt(keys::COINS_KEY, coins);
    ctx_.store.save();
}

// A negative amount subtracts. With no balance stored yet, adding 20 starts from the default 200
// and stores 220.
void GameConstants::AddCoins(int coins) { updateCoins(coins + getCoins()); }

std::string GameConstants::getPlayerName() const { return ctx_.store.getString(keys::playerName, ""); }

int GameConstants::getPlayerAge() const { return ctx_.store.getInt(keys::playerAge, 1); }

// Writes the field as it stands, so call getPerformance first: the field starts at 0 and would
// otherwise replace the saved value.
void GameConstants::setPerformance() { ctx_.store.setFloat(keys::Performance, PLAYER_PERFORMANCE_VALUE); }

// Loads the stored value into the field instead of returning it.
void GameConstants::getPerformance() { PLAYER_PERFORMANCE_VALUE = ctx_.store.getFloat(keys::Performance, 0.5f); }

void GameConstants::unlockPlayers() {
    // Sets Players0 to Players14, flushing after each one.
    for (int k = 0; k < kRosterSize; ++k) writeFlagAndFlush(ctx_.store, keys::Players(k), 1);
}

void GameConstants::unlockItem(const std::string& key) { writeFlagAndFlush(ctx_.store, key, 1); }

bool GameConstants::isItemUnlocked(const std::string& key) const { return isFlagSet(ctx_.store, key, 0); }

void GameConstants::setMyUniformTexture(int index) { ctx_.store.setInt(keys::MyUniform, index); }

int GameConstants::getMyUniform() const { return ctx_.store.getInt(keys::MyUniform, 1); }

bool GameConstants::isTournamentUnlock() const { return isFlagSet(ctx_.store, keys::TOURNAMENT, 0); }

void GameConstants::unLockTournament() { writeFlagAndFlush(ctx_.store, keys::TOURNAMENT, 1); }

void GameConstants::LockTournament() { writeFlagAndFlush(ctx_.store, keys::TOURNAMENT, 0); }

void GameConstants::unlockKnockout() { writeFlagAndFlush(ctx_.store, keys::KNOCKOUT, 1); }

void GameConstants::lockKnockout() { writeFlagAndFlush(ctx_.store, keys::KNOCKOUT, 0); }

bool GameConstants::isWorldcupUnlocked() const { return isFlagSet(ctx_.store, keys::WORLDCUP, 0); }

void GameConstants::unlockWorldCup() { writeFlagAndFlush(ctx_.store, keys::WORLDCUP, 1); }

void GameConstants::lockWorldCup() { writeFlagAndFlush(ctx_.store, keys::WORLDCUP, 0); }

void GameConstants::unlockTutorial(const std::string& tutorialType) { writeFlagAndFlush(ctx_.store, tutorialType, 1); }

// Storing the region also makes hasChosenOwnTeam true. The string field mySelectedTeam is not
// changed here.
void GameConstants::saveMySelectedTeam(const std::string& region, int teamIndex) {
    ctx_.store.setString(keys::myRegion, region);
    ctx_.store.setInt(keys::mySelectedTeam, teamIndex);
}

void GameConstants::loadMySelectedTeam() { catalogue::loadMySelectedTeam(ctx_); }
