/*
 * Turns a relative file name into the path of an existing regular file, trying the installed data
 * directory first and the source tree's assets second. The program's own roots are worked out
 * once, on first use, and kept for the rest of the run. The overload that takes roots does the
 * searching; the short one passes it those shared roots.
 */
#include "engine/platform/data_files.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

// Set by the build: the data directory seen from the program's directory, and the source
// tree's assets/ for runs from the build tree.
#ifndef OC_DATA_FROM_BINDIR
#define OC_DATA_FROM_BINDIR "../share/opencourt"
#endif
#ifndef OC_SOURCE_ASSETS
#define OC_SOURCE_ASSETS ""
#endif

namespace engine {

namespace {

std::filesystem::path programDir() {
    // SDL answers from /proc/self/exe on Linux, without needing SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) {
        logWarning(std::string("The program's own directory is unknown (") + SDL_GetError() +
                   "); installed data files will not be found");
        return {};
    }
    // The path takes its own copy of the text, so SDL's buffer, which the caller must free, can go
    // right after.
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

bool safeRelative(const std::filesystem::path& p) {
    // A root name is checked apart from is_absolute because a Windows name such as "C:x" is
    // relative, yet joining it would replace the root.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

const DataRoots& programDataRoots() {
    static const DataRoots roots = [] {
        DataRoots r;
        // With the default setting, a program in /opt/game/bin/ gets /opt/game/share/opencourt.
        if (const std::filesystem::path dir = programDir(); !dir.empty())
            r.installed = (dir / OC_DATA_FROM_BINDIR).lexically_normal();
        r.source = OC_SOURCE_ASSETS;
        return r;
    }();
    return roots;
}

std::optional<std::filesystem::path> findDataFile(std::string_view relative, const DataRoots& roots) {
    const std::filesystem::path rel(relative);
    if (!safeRelative(rel)) {
        logError("Refusing the data file name \"" + std::string(relative) +
                 "\": it must stay inside the game's data directory");
        return std::nullopt;
    }
    for (const std::filesystem::path* root : {&roots.installed, &roots.source}) {
        if (root->empty()) continue;
        // With an error code the check does not throw: an unreadable root counts as a miss and the
        // next is tried.
        std::error_code ec;
        const std::filesystem::path candidate = *root / rel;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    logError("Data file \"" + std::string(relative) + "\" not found in " +
             (roots.installed.empty() ? std::string("(no install directory)") : roots.installed.string()) +
             (roots.source.empty() ? std::string() : " nor in " + roots.source.string()));
    return std::nullopt;
}

std::optional<std::filesystem::path> findDataFile(std::string_view relative) {
    return findDataFile(relative, programDataRoots());
}

}  // namespace engine
