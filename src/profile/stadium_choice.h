#pragma once
// The court the matches are played on, kept under "SelectedStadium": 0 is the city courts the
// game always had (a different one of five each match), 1 and 2 the seaside and the floodlit
// night court. A stored value the game does not know is read as 0 with a log line, so a damaged
// or newer profile still plays.
namespace engine {
class SettingsStore;
}

namespace stadiums {

inline constexpr int kStadiumCount = 3;
inline constexpr int kDefaultStadium = 0;

bool isKnownStadium(int stadium);
int getSelectedStadium(const engine::SettingsStore& store);
// An unknown number stores the default instead, with a log line.
void setSelectedStadium(engine::SettingsStore& store, int stadium);

}  // namespace stadiums
