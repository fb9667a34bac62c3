#pragma once
#include <filesystem>
#include <optional>

// Where the profile and saves live: the --data-dir given, else $XDG_DATA_HOME/opencourt, else
// ~/.local/share/opencourt, else ./opencourt-data when there is no home at all.
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine);
