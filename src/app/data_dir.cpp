#include "app/data_dir.h"

#include <cstdlib>

#include "engine/core/log.h"

std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine) {
    if (fromCommandLine) return *fromCommandLine;
    // XDG says relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "opencourt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "opencourt";
    engine::logWarning("Neither XDG_DATA_HOME nor HOME is set; keeping the profile in ./opencourt-data");
    return std::filesystem::path("opencourt-data");
}
