#pragma once
// One competition's save as one consistent whole across several files: its standings files and
// the settings store. A game killed between two of the writes, or a file that falls back to its
// last good copy, never mixes two saves.
//
// Every save has a generation number, written into every row of every file of that save and, as
// the commit, into the settings store together with the competition's keys:
//   1. each list is written to "<file>.next" with generation G (the files in use are untouched);
//   2. the keys, G and each list's row count go into the store, which is saved: the commit;
//   3. each list is copied into its own file.
// A load takes the store's generation G and, for each file, the first copy that belongs to G:
// the file itself, its backup, then its staged copy. An empty list carries no generation and is
// the same in every save, so any empty copy fits when the committed count is 0. When a file has
// no copy of G the save is not used at all (with one log line) and the competition starts anew.
// A store without a generation was written before saves had one: its files are read as they are.
#include <functional>
#include <span>
#include <vector>

#include "profile/tournament_team.h"

class GameContext;

namespace competition_save {

struct ListFile {
    const char* fileName;  // savefiles:: name
    const char* what;      // names the file in log lines
    std::vector<tournamentTeam>* list;
};

// Writes `files` and the keys `writeKeys` sets as one save under `generationKey`. False (logged)
// when the save did not commit; the previous save then still stands whole.
bool commit(GameContext& ctx, const char* generationKey, std::span<const ListFile> files,
            const std::function<void()>& writeKeys);

enum class Loaded { Consistent, Legacy, Inconsistent };

// Fills every list from the copies of the committed save. On Inconsistent the lists are left as
// they were.
Loaded load(GameContext& ctx, const char* generationKey, std::span<const ListFile> files);

}  // namespace competition_save
