#pragma once
// Finding the files the game reads at run time (text tables and the like under assets/).
// An installed game keeps them in <prefix>/share/opencourt, found from the program's own
// place, so the install can be moved or staged; a game run from its build tree reads them from
// the source tree.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct DataRoots {
    std::filesystem::path installed;  // <exe dir>/../share/opencourt, or empty when unknown
    std::filesystem::path source;     // the source tree's assets/, or empty
};

// The roots of this program: from where it runs, and the source tree it was built from.
const DataRoots& programDataRoots();

// The first root holding `relative` as a regular file. Names that are absolute or climb out
// with ".." are refused with a log line; a name found nowhere gives a log line and nothing.
std::optional<std::filesystem::path> findDataFile(std::string_view relative, const DataRoots& roots);
std::optional<std::filesystem::path> findDataFile(std::string_view relative);

}  // namespace engine
