#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Where the profile and saves live: the --data-dir given, else $XDG_DATA_HOME/opencourt, else
// ~/.local/share/opencourt, else ./opencourt-data when there is no home at all.
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine);

// Makes the directory if needed and checks that files can be written in it (by writing and
// removing a small probe file). Empty when it can be used; otherwise why not, for the player:
// "it is a file", "cannot create it (Not a directory)", "cannot write in it (Permission denied)".
std::string prepareDataDir(const std::filesystem::path& dir);
