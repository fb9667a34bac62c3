#pragma once
// Where the translation table "Localizing" is found at run time: next to an installed game
// (<exe dir>/../share/opencourt/), in an assets folder next to the executable, or in the source
// tree the game was built from.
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
