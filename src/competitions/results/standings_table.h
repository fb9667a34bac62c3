#pragma once
// A standings table widget shared by the tournament and the world cup: a header line and one row
// per team (rank, flag, name, wins, losses, draws, points). Rows beyond the list are hidden; the
// player's row is tinted.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/tournament_team.h"

namespace engine {
class World;
}

struct StandingsRow {
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::Sprite> background, flag;
    // wins, losses, draws, points, in that order
    engine::Ref<engine::Label> rank, name, win, lose, draw, points;
};

namespace standings_table {

// `rows` rows under `parent`, the first at `top`, each `rowHeight` below the one before.
std::vector<StandingsRow> build(engine::World& w, engine::GameObject& parent, int rows, float top, float rowHeight);

// Row i shows teams[order[i]]; rows past the order are hidden. `ranks[i]` is the rank printed in row i.
void fill(std::vector<StandingsRow>& rows, const std::vector<tournamentTeam>& teams, const std::vector<int>& order,
          const std::string& playerTeam, const std::vector<int>& ranks);

}  // namespace standings_table
