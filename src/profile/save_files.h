#pragma once
// The six save files of the competitions in progress and of the squad, in the data directory
// (GameContext::dataDir). Each holds one whole list, rewritten whole and atomically with the
// previous good copy kept as "<file>.bak"; see engine/storage/record_file.h for the format.
//
// A load replaces the list only when a good copy was read. A missing file leaves the list as it
// is. A damaged file is reported in one log line and moved aside, and the backup is used; with no
// good backup the list is left as it is, as for a missing file.
#include <string>
#include <vector>

#include "engine/storage/record_file.h"
#include "profile/team_management.h"
#include "profile/tournament_team.h"

class GameContext;

namespace savefiles {

// Names as the game knows them: the leading "/" means "in the data directory".
inline constexpr const char* playerInfo = "/playerInfo.dat";              // tournament standings
inline constexpr const char* wcTeamInfo = "/wcTeamInfo.dat";              // world cup group stage
inline constexpr const char* wcSuper8TeamInfo = "/wcSuper8TeamInfo.dat";  // super 8
inline constexpr const char* wcSFTeamInfo = "/wcSFTeamInfo.dat";          // super 4
inline constexpr const char* wcfinalTeamInfo = "/wcfinalTeamInfo.dat";    // final
inline constexpr const char* PlayerListInfo = "/PlayerListInfo.dat";      // the squad

// The file's path in the context's data directory; empty when there is no data directory.
std::filesystem::path pathOf(const GameContext& ctx, const char* fileName);

// The fields of the two record kinds as this build writes them.
const engine::RecordSchema& tournamentTeamSchema();
const engine::RecordSchema& teamManagementSchema();

engine::RecordValues toRecord(const tournamentTeam& team);
tournamentTeam tournamentTeamFrom(const engine::RecordValues& record);
engine::RecordValues toRecord(const TeamManagement& player);
TeamManagement teamManagementFrom(const engine::RecordValues& record);

// A row as the tournament load logs it.
std::string describe(const tournamentTeam& team);

}  // namespace savefiles

// What a load found.
enum class SaveFileLoad {
    Loaded,    // the list was replaced with the file's (or its backup's) records
    Missing,   // no usable copy (none at all, or only damaged ones): the list is unchanged
    Disabled,  // no data directory: the list is unchanged
};

// The standings files. Saves answer false when nothing was written (already logged); the last
// good file is then still on disk.
class GameStorage {
public:
    static bool Save(GameContext& ctx, const std::vector<tournamentTeam>& tournamentTeams);
    static bool wcSave(GameContext& ctx, const std::vector<tournamentTeam>& wcTeams);
    static bool wcS8Save(GameContext& ctx, const std::vector<tournamentTeam>& wcSuper8Teams);
    static bool wcS4Save(GameContext& ctx, const std::vector<tournamentTeam>& wcSFTeams);
    static bool wcFinalSave(GameContext& ctx, const std::vector<tournamentTeam>& wcFinalTeams);

    // Into GameConstants::tournamentPlayingTeams; logs each row read.
    static SaveFileLoad Load(GameContext& ctx);
    // Into wcPlayingTeams, wcKOTeams, wcSFTeams and wcFinalTeams of wcGameConstants.
    static SaveFileLoad wcLoad(GameContext& ctx);
    static SaveFileLoad wcS8Load(GameContext& ctx);
    static SaveFileLoad wcSFLoad(GameContext& ctx);
    static SaveFileLoad wcFinalLoad(GameContext& ctx);
};

// The squad file.
class PlayerListStorage {
public:
    static bool plistSave(GameContext& ctx, const std::vector<TeamManagement>& playerList);
    // Into GameConstants::teamPlayerList.
    static SaveFileLoad plistLoad(GameContext& ctx);
    // The line-up's entry point: loads the saved squad, and when there is none to use (a first
    // visit, or only damaged copies) hands over to `drawNewSquad` to create one.
    template <class DrawSquad>
    static SaveFileLoad loadOrDraw(GameContext& ctx, DrawSquad&& drawNewSquad) {
        const SaveFileLoad result = plistLoad(ctx);
        if (result != SaveFileLoad::Loaded) drawNewSquad(ctx);
        return result;
    }
};
