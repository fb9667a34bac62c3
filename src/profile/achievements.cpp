/*
 * Keeps the achievement flags, the player level and the unlock count in the settings store.
 * UnlockAchievement raises level and count on each call, even for a flag already set, so a caller
 * that may repeat itself goes through earnOnce, which tests the flag first.
 */
#include "profile/achievements.h"

#include <array>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "profile/flags.h"
#include "profile/keys.h"

namespace {
// keyOf indexes this by the enum's value, so the order here must follow AchievementNames.
constexpr std::array<const char*, AchievementManager::kAchievementCount> kKeys{
    keys::UNLOCKKNOCKOUT, keys::UNLOCKTOURNAMENT,     keys::DRAWAMATCH,  keys::MAKE7GOALS,    keys::MAKE10GOALS,
    keys::WIN10MATCHES,   keys::WIN5CONTINOUSMATHCES, keys::WINKNOCKOUT, keys::WINTOURNAMENT, keys::EARN1000COINS,
};
}  // namespace

std::string AchievementManager::keyOf(AchievementNames achievementName) {
    const auto i = static_cast<std::int32_t>(achievementName);
    // Out of range gives an empty key, which the methods below take as unknown.
    if (i < 0 || i >= kAchievementCount) return "";
    return kKeys[static_cast<size_t>(i)];
}

bool AchievementManager::IsAchievementUnlock(AchievementNames achievementName) const {
    const std::string key = keyOf(achievementName);
    return !key.empty() && isFlagSet(store_, key, 0);
}

void AchievementManager::UnlockAchievement(AchievementNames achievementName) {
    const std::string key = keyOf(achievementName);
    if (key.empty()) {
        engine::logWarning("UnlockAchievement: unknown achievement " +
                           std::to_string(static_cast<std::int32_t>(achievementName)));
        return;
    }
    SavePlayerLevel(getPlayerLevel() + 1);
    SaveNumberOfAchivementsUnlocked(getTotalNumberOfAchievementsUnlocked() + 1);
    store_.setInt(key, 1);
    store_.save();
    engine::logInfo("UNLOCK ACHIEVEMENT  " + key);
}

bool AchievementManager::earnOnce(AchievementNames achievementName) {
    // The key test is needed too: an unknown name reads as not unlocked and would otherwise be
    // reported as earned.
    if (keyOf(achievementName).empty() || IsAchievementUnlock(achievementName)) return false;
    UnlockAchievement(achievementName);
    return true;
}

// A new player is at level 1, so three unlocks from there give level 4.
int AchievementManager::getPlayerLevel() const { return store_.getInt(keys::playerLevel, 1); }

void AchievementManager::SavePlayerLevel(int playerLevel) {
    store_.setInt(keys::playerLevel, playerLevel);
    store_.save();
}

int AchievementManager::getTotalNumberOfAchievementsUnlocked() const {
    return store_.getInt(keys::NumberOfUnlockedAchievements, 0);
}

void AchievementManager::SaveNumberOfAchivementsUnlocked(int acheivements) {
    store_.setInt(keys::NumberOfUnlockedAchievements, acheivements);
    store_.save();
}
