#include "profile/game_mode.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/log.h"
#include "profile/game_context.h"

namespace {
// Only the first nine codes of the team list can be drawn for the ladder.
constexpr int kKnockoutPool = 9;
}  // namespace

std::string GameModeManager::KnockoutMatchTitle(int matchNumber) {
    static constexpr std::array<const char*, 3> titles{"First Round", "Semi Final", "Final"};
    if (matchNumber < 0 || matchNumber >= static_cast<int>(titles.size())) {
        engine::logWarning("KnockoutMatchTitle: no title for knockout match " + std::to_string(matchNumber));
        return "";
    }
    return titles[static_cast<std::size_t>(matchNumber)];
}

void GameModeManager::KnockoutRandomTeamSelection() {
    GameConstants& constants = ctx_.constants;
    const std::vector<std::string> teams = catalogue::getArrayOfTeams();
    const auto pool = std::span(teams).first(kKnockoutPool);

    if (!constants.knockoutPlayingTeams) constants.knockoutPlayingTeams.emplace();
    std::vector<std::string>& ladder = *constants.knockoutPlayingTeams;

    auto drawable = [&](const std::string& code) {
        return code != constants.mySelectedTeam && std::find(ladder.begin(), ladder.end(), code) == ladder.end();
    };

    // Step 3 goes back to step 1 on a repeat, so a full list still receives one more code.
    bool appended = false;
    while (!appended || static_cast<int>(ladder.size()) < constants.knockoutTotalMatches) {
        // Repeated calls keep appending; once every code is taken a draw could never succeed.
        if (std::none_of(pool.begin(), pool.end(), drawable)) {
            engine::logWarning("KnockoutRandomTeamSelection: no opponent left to draw (" +
                               std::to_string(ladder.size()) + " in the ladder)");
            return;
        }
        const std::string& code = pool[static_cast<std::size_t>(ctx_.random.Range(0, kKnockoutPool))];
        if (!drawable(code)) continue;
        ladder.push_back(code);
        appended = true;
        engine::logInfo(constants.mySelectedTeam + " VS " + code);
    }
}
