#pragma once
// One result written into a standings row, as the tournament and the world cup count it.
#include "profile/tournament_team.h"

namespace standings {

enum class Result { Win, Draw, Loss };

inline void record(tournamentTeam& team, Result result, int points) {
    team.pointss += points;
    if (result == Result::Win) ++team.win;
    if (result == Result::Draw) ++team.draw;
    if (result == Result::Loss) ++team.lose;
}

}  // namespace standings
