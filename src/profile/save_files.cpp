/*
 * Moves the standings and squad lists between memory and their files, by way of flat records whose
 * fields are known by position. The public saves and loads only pick a file, a schema, a converter
 * and a list; saveList and loadList do the shared work and get their path from pathOf. Saves write
 * the list the caller passes, while loads put their result straight into the context's own lists.
 * The schema, toRecord and the matching reader must agree on field order, so a change to one needs
 * the same change in the others.
 */
#include "profile/save_files.h"

#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "profile/game_context.h"

namespace savefiles {
namespace {

using engine::FieldSpec;
using engine::FieldValue;
using engine::RecordSchema;
using engine::RecordValues;

// The file names are ours, but a name is still checked to be one plain file inside the data
// directory before it becomes a path.
bool isPlainFileName(std::string_view name) {
    // Both slash kinds are refused on every platform, so a name can't reach into another
    // directory. An embedded NUL is refused because system calls that take C strings would end the
    // name there.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Reads field `i`, giving `fallback` when the record is too short or holds another type there;
// std::get_if returns null on a type mismatch instead of throwing. T must be exactly the type
// stored in the record, so integers are asked for as std::int32_t.
template <class T>
T valueAt(const RecordValues& record, std::size_t i, T fallback) {
    if (i < record.size())
        if (const T* v = std::get_if<T>(&record[i])) return *v;
    return fallback;
}

}  // namespace

std::filesystem::path pathOf(const GameContext& ctx, const char* fileName) {
    // Tested before the name, so running without a data directory doesn't log a name error. The
    // empty path is what saveList and loadList take as "do not touch the disk".
    if (ctx.dataDir.empty()) return {};
    std::string_view name = fileName ? std::string_view(fileName) : std::string_view();
    // The slash has to go before the check, which refuses any slash, and before the join, where a
    // rooted right-hand side would replace dataDir on POSIX. "/playerInfo.dat" becomes
    // "playerInfo.dat"; only one slash is dropped, so "//playerInfo.dat" is still refused.
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (!isPlainFileName(name)) {
        engine::logError(std::string("Save file name '") + (fileName ? fileName : "") +
                         "' is not a plain file name; not used");
        return {};
    }
    return ctx.dataDir / std::string(name);
}

// The position of each entry is the index that toRecord writes and tournamentTeamFrom reads, so
// "pointss" is 1 and "playing" is 6. The static is built on the first call and lives until the
// program ends, so the reference may be kept.
const RecordSchema& tournamentTeamSchema() {
    static const RecordSchema schema{"tournamentTeam",
                                     1,
                                     {
                                         FieldSpec{"name", FieldValue(std::string())},
                                         FieldSpec{"pointss", FieldValue(std::int32_t{0})},
                                         FieldSpec{"matchNumber", FieldValue(std::int32_t{0})},
                                         FieldSpec{"win", FieldValue(std::int32_t{0})},
                                         FieldSpec{"lose", FieldValue(std::int32_t{0})},
                                         FieldSpec{"draw", FieldValue(std::int32_t{0})},
                                         FieldSpec{"playing", FieldValue(false)},
                                         FieldSpec{"alreadyPlayedWithHost", FieldValue(false)},
                                     }};
    return schema;
}

const RecordSchema& teamManagementSchema() {
    static const RecordSchema schema{"TeamManagement",
                                     1,
                                     {
                                         FieldSpec{"PlayerName", FieldValue(std::string())},
                                         FieldSpec{"ShirtNumber", FieldValue(std::string())},
                                         FieldSpec{"Aggression", FieldValue(0.0f)},
                                         FieldSpec{"Dribling", FieldValue(0.0f)},
                                         FieldSpec{"Physical", FieldValue(0.0f)},
                                         FieldSpec{"BallControl", FieldValue(0.0f)},
                                     }};
    return schema;
}

// The braces reject a narrowing conversion at compile time and fix the stored type to the
// std::int32_t that the reader asks for. The two flags stay bool for the same reason.
RecordValues toRecord(const tournamentTeam& t) {
    return {FieldValue(t.name),
            FieldValue(std::int32_t{t.pointss}),
            FieldValue(std::int32_t{t.matchNumber}),
            FieldValue(std::int32_t{t.win}),
            FieldValue(std::int32_t{t.lose}),
            FieldValue(std::int32_t{t.draw}),
            FieldValue(t.playing),
            FieldValue(t.alreadyPlayedWithHost)};
}

// Each field falls back separately: a record holding only a name, 4 and 2 gives that name, 4
// points and match number 2, with the other counts 0 and both flags false.
tournamentTeam tournamentTeamFrom(const RecordValues& r) {
    tournamentTeam t;
    t.name = valueAt<std::string>(r, 0, "");
    t.pointss = valueAt<std::int32_t>(r, 1, 0);
    t.matchNumber = valueAt<std::int32_t>(r, 2, 0);
    t.win = valueAt<std::int32_t>(r, 3, 0);
    t.lose = valueAt<std::int32_t>(r, 4, 0);
    t.draw = valueAt<std::int32_t>(r, 5, 0);
    t.playing = valueAt<bool>(r, 6, false);
    t.alreadyPlayedWithHost = valueAt<bool>(r, 7, false);
    return t;
}

RecordValues toRecord(const TeamManagement& p) {
    return {FieldValue(p.PlayerName), FieldValue(p.ShirtNumber), FieldValue(p.Aggression),
            FieldValue(p.Dribling),   FieldValue(p.Physical),    FieldValue(p.BallControl)};
}

// Fields are set by name because the six-argument constructor takes the number before the name;
// both are strings, so swapping them would still compile.
TeamManagement teamManagementFrom(const RecordValues& r) {
    TeamManagement p;
    p.PlayerName = valueAt<std::string>(r, 0, "");
    p.ShirtNumber = valueAt<std::string>(r, 1, "");
    p.Aggression = valueAt<float>(r, 2, 0.0f);
    p.Dribling = valueAt<float>(r, 3, 0.0f);
    p.Physical = valueAt<float>(r, 4, 0.0f);
    p.BallControl = valueAt<float>(r, 5, 0.0f);
    return p;
}

// The last two parts appear only when their flag is set, as in "tournamentTeam BUL: 4 points,
// match 3, won 2, lost 1, drawn 0, playing".
std::string describe(const tournamentTeam& t) {
    return "tournamentTeam " + t.name + ": " + std::to_string(t.pointss) + " points, match " +
           std::to_string(t.matchNumber) + ", won " + std::to_string(t.win) + ", lost " + std::to_string(t.lose) +
           ", drawn " + std::to_string(t.draw) + (t.playing ? ", playing" : "") +
           (t.alreadyPlayedWithHost ? ", met the host" : "");
}

}  // namespace savefiles

namespace {

struct FileInfo {
    const char* fileName;
    const char* what;  // names the file in log lines
};

constexpr FileInfo kTournament{savefiles::playerInfo, "Tournament standings file"};
constexpr FileInfo kWcGroup{savefiles::wcTeamInfo, "World cup group file"};
constexpr FileInfo kWcSuper8{savefiles::wcSuper8TeamInfo, "World cup super 8 file"};
constexpr FileInfo kWcSuper4{savefiles::wcSFTeamInfo, "World cup super 4 file"};
constexpr FileInfo kWcFinal{savefiles::wcfinalTeamInfo, "World cup final file"};
constexpr FileInfo kSquad{savefiles::PlayerListInfo, "Squad file"};

// The answer is true only when saveRecordFile reports success. `toRecord` is called once per item,
// in list order, so the rows keep their order in the file.
template <class T, class ToRecord>
bool saveList(GameContext& ctx, const FileInfo& file, const engine::RecordSchema& schema, const std::vector<T>& list,
              ToRecord toRecord) {
    const std::filesystem::path path = savefiles::pathOf(ctx, file.fileName);
    if (path.empty()) {
        engine::logWarning(std::string(file.what) + " " + file.fileName + " not saved: no data directory");
        return false;
    }
    // The data directory is made at start-up; this only covers one removed while running.
    std::error_code ec;
    // The error_code forms report failure without throwing. A directory that can't be made doesn't
    // end the save here; the result of saveRecordFile decides what the caller gets.
    if (!std::filesystem::is_directory(ctx.dataDir, ec)) std::filesystem::create_directories(ctx.dataDir, ec);

    // The whole list is converted before the write starts. An empty list is passed on as well, as
    // zero records, and is not treated as an error.
    std::vector<engine::RecordValues> records;
    records.reserve(list.size());
    for (const T& item : list) records.push_back(toRecord(item));
    return engine::saveRecordFile(path, schema, records, ctx.files(), file.what);
}

// Replaces `target` only when a good copy was read.
template <class T, class FromRecord>
SaveFileLoad loadList(GameContext& ctx, const FileInfo& file, const engine::RecordSchema& schema,
                      std::vector<T>& target, FromRecord fromRecord) {
    const std::filesystem::path path = savefiles::pathOf(ctx, file.fileName);
    if (path.empty()) {
        engine::logWarning(std::string(file.what) + " " + file.fileName + " not read: no data directory");
        return SaveFileLoad::Disabled;
    }
    engine::RecordLoadResult loaded = engine::loadRecordFile(path, schema, ctx.files(), file.what);
    // Callers don't learn why no copy was usable, as every status but Loaded becomes Missing. A
    // file read with zero records still counts as Loaded and empties the target.
    if (loaded.status != engine::RecordLoadStatus::Loaded) return SaveFileLoad::Missing;
    // Built aside and moved in at the end, so an exception during conversion leaves `target` as it
    // was. A successful load replaces the elements, so references and iterators into the old list
    // must not be kept.
    std::vector<T> list;
    list.reserve(loaded.records.size());
    for (const engine::RecordValues& r : loaded.records) list.push_back(fromRecord(r));
    target = std::move(list);
    return SaveFileLoad::Loaded;
}

const engine::RecordSchema& kTeamSchema() { return savefiles::tournamentTeamSchema(); }

tournamentTeam teamFrom(const engine::RecordValues& r) { return savefiles::tournamentTeamFrom(r); }
// Gives the tournamentTeam overload a name of its own: toRecord is overloaded, so passing it
// directly would leave the template unable to deduce which one is meant.
engine::RecordValues teamRecord(const tournamentTeam& t) { return savefiles::toRecord(t); }

}  // namespace

bool GameStorage::Save(GameContext& ctx, const std::vector<tournamentTeam>& tournamentTeams) {
    return saveList(ctx, kTournament, kTeamSchema(), tournamentTeams, teamRecord);
}

bool GameStorage::wcSave(GameContext& ctx, const std::vector<tournamentTeam>& wcTeams) {
    return saveList(ctx, kWcGroup, kTeamSchema(), wcTeams, teamRecord);
}

bool GameStorage::wcS8Save(GameContext& ctx, const std::vector<tournamentTeam>& wcSuper8Teams) {
    return saveList(ctx, kWcSuper8, kTeamSchema(), wcSuper8Teams, teamRecord);
}

bool GameStorage::wcS4Save(GameContext& ctx, const std::vector<tournamentTeam>& wcSFTeams) {
    return saveList(ctx, kWcSuper4, kTeamSchema(), wcSFTeams, teamRecord);
}

bool GameStorage::wcFinalSave(GameContext& ctx, const std::vector<tournamentTeam>& wcFinalTeams) {
    return saveList(ctx, kWcFinal, kTeamSchema(), wcFinalTeams, teamRecord);
}

SaveFileLoad GameStorage::Load(GameContext& ctx) {
    const SaveFileLoad result =
        loadList(ctx, kTournament, kTeamSchema(), ctx.constants.tournamentPlayingTeams, teamFrom);
    // Rows are logged only after a real load; otherwise the list still holds its earlier content,
    // which would be logged as if it came from the file.
    if (result == SaveFileLoad::Loaded) {
        for (const tournamentTeam& t : ctx.constants.tournamentPlayingTeams) {
            engine::logInfo("tornament load function : " + savefiles::describe(t));
            engine::logInfo("load function . " + t.name);
        }
        engine::logInfo(" playings team values dsaved file closed ");
    }
    return result;
}

SaveFileLoad GameStorage::wcLoad(GameContext& ctx) {
    return loadList(ctx, kWcGroup, kTeamSchema(), ctx.wc.wcPlayingTeams, teamFrom);
}

// The super 8 rows live in wcKOTeams, so that is the list to hand to wcS8Save for a matching round
// trip.
SaveFileLoad GameStorage::wcS8Load(GameContext& ctx) {
    return loadList(ctx, kWcSuper8, kTeamSchema(), ctx.wc.wcKOTeams, teamFrom);
}

// Counterpart of wcS4Save despite the different name: both use kWcSuper4.
SaveFileLoad GameStorage::wcSFLoad(GameContext& ctx) {
    return loadList(ctx, kWcSuper4, kTeamSchema(), ctx.wc.wcSFTeams, teamFrom);
}

SaveFileLoad GameStorage::wcFinalLoad(GameContext& ctx) {
    return loadList(ctx, kWcFinal, kTeamSchema(), ctx.wc.wcFinalTeams, teamFrom);
}

// The lambda selects the TeamManagement overload of toRecord, as teamRecord does for the
// standings; teamManagementFrom has no overloads and is passed as it is.
bool PlayerListStorage::plistSave(GameContext& ctx, const std::vector<TeamManagement>& playerList) {
    return saveList(ctx, kSquad, savefiles::teamManagementSchema(), playerList,
                    [](const TeamManagement& p) { return savefiles::toRecord(p); });
}

// Any result but Loaded leaves teamPlayerList untouched, and loadOrDraw then calls its
// drawNewSquad.
SaveFileLoad PlayerListStorage::plistLoad(GameContext& ctx) {
    return loadList(ctx, kSquad, savefiles::teamManagementSchema(), ctx.constants.teamPlayerList,
                    savefiles::teamManagementFrom);
}
