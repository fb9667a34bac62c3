#pragma once
// Achievements earned during a match wait here until the result screen can show them: the match
// is no place for a pop-up. Kept for the run only, never saved (the achievements themselves are).
#include <vector>

#include "profile/achievements.h"

class PendingAchievements {
public:
    using Name = AchievementManager::AchievementNames;

    // Earns `name` when not yet earned and, when this call earned it, keeps it for the result
    // screen. True when it was earned now.
    bool earnDuringMatch(AchievementManager& achievements, Name name) {
        if (!achievements.earnOnce(name)) return false;
        earned_.push_back(name);
        return true;
    }
    bool empty() const { return earned_.empty(); }
    // Hands the list over and forgets it, so each achievement is shown once.
    std::vector<Name> take() {
        std::vector<Name> out;
        out.swap(earned_);
        return out;
    }
    void clear() { earned_.clear(); }

private:
    std::vector<Name> earned_;
};
