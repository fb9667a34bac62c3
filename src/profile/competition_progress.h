#pragma once
// Saving, resuming and abandoning the competitions in progress. The operations themselves are
// members of the classes whose fields they move between the run and the disk:
//   GameConstants   (game_constants.h)         tournament and three-match knockout ladder
//   wcGameConstants (competition_constants.h)  world cup
//   koGameConstants (competition_constants.h)  eight-match sudden-death series
// and are implemented in competition_progress.cpp. Positions go to the settings store, standings
// to the save files (save_files.h).
//
// A competition counts as saved while its flag key ("tournamentSave", "knockoutSave", "wcSave")
// is 1; a reset clears the flag but never deletes a save file, so an old file is ignored until
// the next save overwrites it.

namespace engine {
class World;
}
class GameContext;

// Every competition reset, in the order the full profile reset runs them after deleting every
// key: world cup (which also sends the menu scene back to the main menu), sudden-death series,
// knockout ladder, tournament.
void resetAllCompetitions(GameContext& ctx, engine::World& world);
