#pragma once
// Where the translation table "Localizing" is found at run time: in the program's data roots
// (engine/platform/data_files.h): <exe dir>/../share/opencourt/ when installed, else the source
// tree's assets/ the game was built from.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace localizing_asset {

inline constexpr const char* kFileName = "Localizing.xml";

// The places looked in, in order.
std::vector<std::filesystem::path> candidates();
// The text of the first readable candidate; nullopt when there is none.
std::optional<std::string> read();

}  // namespace localizing_asset
