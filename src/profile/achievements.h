#pragma once
// AchievementManager: the ten achievements, the player level and the count earned, all kept in
// the settings store. Earning one raises the level and the count by one.
#include <cstdint>
#include <string>

namespace engine {
class SettingsStore;
}

class AchievementManager {
public:
    // Each value's name is also its key in the store.
    enum class AchievementNames : std::int32_t {
        UNLOCKKNOCKOUT = 0,
        UNLOCKTOURNAMENT = 1,
        DRAWAMATCH = 2,
        MAKE7GOALS = 3,
        MAKE10GOALS = 4,
        WIN10MATCHES = 5,
        WIN5CONTINOUSMATHCES = 6,
        WINKNOCKOUT = 7,
        WINTOURNAMENT = 8,
        EARN1000COINS = 9,
    };
    static constexpr int kAchievementCount = 10;

    explicit AchievementManager(engine::SettingsStore& store) : store_(store) {}

    // The store key of an achievement; "" for a value outside the enumeration.
    static std::string keyOf(AchievementNames achievementName);

    bool IsAchievementUnlock(AchievementNames achievementName) const;
    // Raises the level and the count, sets the flag, saves. Callers ask IsAchievementUnlock
    // first; use earnOnce for the usual "only the first time" path.
    void UnlockAchievement(AchievementNames achievementName);
    // Unlocks when not yet earned; true when this call earned it.
    bool earnOnce(AchievementNames achievementName);

    int getPlayerLevel() const;
    void SavePlayerLevel(int playerLevel);
    int getTotalNumberOfAchievementsUnlocked() const;
    void SaveNumberOfAchivementsUnlocked(int acheivements);

private:
    engine::SettingsStore& store_;
};
