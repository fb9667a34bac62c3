#pragma once
// The two-sided picker: side 1 is the player's team, side 2 the opponent, each stepped through
// one list of team names with next / previous; the two sides never show the same team.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class TeamSelectionManager : public engine::Component {
public:
    std::vector<std::string> arrayOfTeamLogo;
    int indexOfTeam1 = 0;
    int indexOfTeam2 = 1;
    engine::Ref<engine::Sprite> team1Logo;
    engine::Ref<engine::Sprite> team2Logo;
    // The names under the logos (optional).
    engine::Ref<engine::Label> team1Label;
    engine::Ref<engine::Label> team2Label;

    // `team` is the side, 1 or 2.
    void selectNextTeam(int team);
    void selectPreviousTeam(int team);
    std::vector<std::string> getArrayOfTeams() const { return arrayOfTeamLogo; }

private:
    // Shows entry `index` (mod n) on `team`'s side and makes it that side's team.
    void showSide(int team, int index, bool bounce);
};
