/*
 * Writes and reads the standings files of a competition so that they always match the keys in the
 * store. commit turns each list into records that end with the generation, stages them all, and
 * only then changes the store. load goes the other way: copyOf judges each copy by its row count
 * and the generation in its rows, and the lists are handed over only when every file has a fitting
 * copy. The private helpers keep the two directions agreed on the record layout, the staged path
 * and the row count key.
 */
#include "profile/competition_save.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/record_file.h"
#include "profile/game_context.h"
#include "profile/save_files.h"

namespace competition_save {

namespace {

constexpr const char* kGenerationField = "saveGeneration";

// The standings row with the generation of its save (a field older readers skip).
const engine::RecordSchema& schema() {
    // Built once and shared by writing and reading. The generation goes last, so the team fields
    // keep their positions for tournamentTeamFrom. Its default of 0 can never pass for a committed
    // save, since commit starts at 1.
    static const engine::RecordSchema s = [] {
        engine::RecordSchema out = savefiles::tournamentTeamSchema();
        out.version += 1;
        out.fields.push_back(engine::FieldSpec{kGenerationField, engine::FieldValue(std::int32_t{0}), out.version});
        return out;
    }();
    return s;
}

std::filesystem::path stagedPathFor(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    // Appends to the whole name instead of replacing the extension, so "a.dat" becomes
    // "a.dat.next" and stays in the same directory.
    p += ".next";
    return p;
}

std::string rowsKey(const char* generationKey, const char* fileName) {
    return std::string(generationKey) + ".rows" + fileName;
}

std::vector<engine::RecordValues> recordsOf(const std::vector<tournamentTeam>& list, int generation) {
    std::vector<engine::RecordValues> out;
    for (const tournamentTeam& t : list) {
        engine::RecordValues r = savefiles::toRecord(t);
        // Must be pushed after the team fields, in the position the schema gives it; generationOf
        // looks only at the last field.
        r.push_back(engine::FieldValue(std::int32_t{generation}));
        out.push_back(std::move(r));
    }
    return out;
}

int generationOf(const engine::RecordValues& r) {
    const std::size_t i = schema().fields.size() - 1;
    if (i < r.size())
        if (const auto* g = std::get_if<std::int32_t>(&r[i])) return *g;
    // A record that is too short or holds another type there counts as generation 0, which copyOf
    // refuses.
    return 0;
}

// The rows of `path` when that copy belongs to `generation` with `rows` rows.
std::optional<std::vector<tournamentTeam>> copyOf(GameContext& ctx, const std::filesystem::path& path,
                                                  const ListFile& file, int generation, int rows) {
    if (!ctx.files().exists(path)) return std::nullopt;
    engine::RecordLoadResult r = engine::loadRecordFile(path, schema(), ctx.files(), file.what);
    if (r.status != engine::RecordLoadStatus::Loaded) return std::nullopt;
    // The generation alone cannot show that rows are missing. If 4 rows were committed, a copy
    // with 3 rows is refused even when all 3 carry the right number.
    if (static_cast<int>(r.records.size()) != rows) return std::nullopt;
    std::vector<tournamentTeam> list;
    for (const engine::RecordValues& rec : r.records) {
        if (generationOf(rec) != generation) return std::nullopt;
        list.push_back(savefiles::tournamentTeamFrom(rec));
    }
    return list;
}

}  // namespace

bool commit(GameContext& ctx, const char* generationKey, std::span<const ListFile> files,
            const std::function<void()>& writeKeys) {
    // The store keeps the old number until everything is staged. If it holds 4 and staging fails,
    // the next attempt is 5 again and writes the staged copies anew.
    const int generation = ctx.store.getInt(generationKey, 0) + 1;
    for (const ListFile& f : files) {
        const std::filesystem::path path = savefiles::pathOf(ctx, f.fileName);
        if (path.empty()) {
            engine::logWarning(std::string(f.what) + " " + f.fileName + " not saved: no data directory");
            return false;
        }
        std::error_code ec;
        // The error code is not looked at; if the directory cannot be used, the write below
        // reports it.
        if (!std::filesystem::is_directory(ctx.dataDir, ec)) std::filesystem::create_directories(ctx.dataDir, ec);
        if (!engine::saveRecordFile(stagedPathFor(path), schema(), recordsOf(*f.list, generation), ctx.files(),
                                    f.what)) {
            engine::logError(std::string("Competition save ") + generationKey + " " + std::to_string(generation) +
                             " not made; the previous one stands");
            return false;
        }
    }
    // Called only now because the store is shared: had the keys been set before staging, a failed
    // write would leave new positions beside the old generation, and any later flush would save
    // them.
    writeKeys();
    ctx.store.setInt(generationKey, generation);
    for (const ListFile& f : files)
        ctx.store.setInt(rowsKey(generationKey, f.fileName), static_cast<int>(f.list->size()));
    // This one flush carries the keys, the generation and the row counts together. Until it
    // succeeds, the files in use have not been touched.
    if (!ctx.store.save()) return false;
    // Committed: the staged copies stand for the save until each file holds it too.
    for (const ListFile& f : files)
        engine::saveRecordFile(savefiles::pathOf(ctx, f.fileName), schema(), recordsOf(*f.list, generation),
                               ctx.files(), f.what);
    // True even if a copy into its own file failed: the save is committed, and load still finds
    // that generation in the staged copy.
    return true;
}

Loaded load(GameContext& ctx, const char* generationKey, std::span<const ListFile> files) {
    const int generation = ctx.store.getInt(generationKey, 0);
    if (generation == 0) {
        for (const ListFile& f : files) {
            const std::filesystem::path path = savefiles::pathOf(ctx, f.fileName);
            // Without a generation each file stands alone. One that cannot be read is skipped and
            // its list keeps its contents, while the others are still loaded.
            if (path.empty()) continue;
            engine::RecordLoadResult r = engine::loadRecordFile(path, schema(), ctx.files(), f.what);
            if (r.status != engine::RecordLoadStatus::Loaded) continue;
            f.list->clear();
            for (const engine::RecordValues& rec : r.records) f.list->push_back(savefiles::tournamentTeamFrom(rec));
        }
        return Loaded::Legacy;
    }
    std::vector<std::vector<tournamentTeam>> lists;
    for (const ListFile& f : files) {
        const std::filesystem::path path = savefiles::pathOf(ctx, f.fileName);
        const int rows = ctx.store.getInt(rowsKey(generationKey, f.fileName), 0);
        std::optional<std::vector<tournamentTeam>> found;
        if (!path.empty()) {
            // After a stop between the commit and the final copying, the store may say 7 while the
            // file and its backup still hold 6; both are refused and the staged copy with 7 is
            // taken.
            for (const std::filesystem::path& copy : {path, engine::backupPathFor(path), stagedPathFor(path)}) {
                found = copyOf(ctx, copy, f, generation, rows);
                if (found) break;
            }
        }
        // Also covers copies that still hold rows of an older save: with a committed count of 0
        // they are refused for their size, and the list becomes empty.
        if (!found && rows == 0) found.emplace();  // never written, and nothing to read
        if (!found) {
            engine::logError(std::string("Competition save ") + generationKey + " " + std::to_string(generation) +
                             ": " + f.what + " " + f.fileName +
                             " has no copy of it; the saved competition is not used");
            return Loaded::Inconsistent;
        }
        lists.push_back(std::move(*found));
    }
    // Reached only when every file had a copy, so both sequences have the same length and order.
    // Filling the lists earlier would leave some replaced when a later file fails.
    for (std::size_t i = 0; i < files.size(); ++i) *files[i].list = std::move(lists[i]);
    return Loaded::Consistent;
}

}  // namespace competition_save
