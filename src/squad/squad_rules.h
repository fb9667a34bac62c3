#pragma once
// The squad's rules without any screen: the ten players drawn on a first visit, a player's mean
// skill, fatigue, the skill pack, the swap of two players, the line-up's performance and tired
// markers, and the manager's advice after a match.
#include <string>
#include <vector>

#include "profile/game_constants.h"
#include "profile/team_management.h"

namespace engine {
class Random;
}

namespace squad {

inline constexpr int kSquadSize = 10;
inline constexpr int kStarters = 5;  // squad indexes 0 to 4; 5 to 9 sit on the bench
inline constexpr int kSkillPackPrice = 20;
inline constexpr int kMaxTiredMarkers = 3;

// (Aggression + Dribling + Physical + BallControl) / 4.
float averageSkill(const TeamManagement& p);

// Squad player `index` (0 to 9) with the roster name and number of that slot and skills drawn in
// the slot's ranges; the bench starts stronger than the starters.
TeamManagement drawPlayer(engine::Random& random, int index, const std::string& name, const std::string& number);
// The ten players of a first visit, from the roster template.
std::vector<TeamManagement> drawNewSquad(engine::Random& random);

// Fatigue after a match: every skill of at least 40 loses 5.
TeamManagement tiredRecord(const TeamManagement& p);
// The skill pack: every skill of at most 90 gains 10.
TeamManagement upgradedRecord(const TeamManagement& p);
// True when a pack would change nothing (all four skills above 90).
bool packWouldChangeNothing(const TeamManagement& p);
// True when all four skills are at least 90: the card offers no pack.
bool fullyTrained(const TeamManagement& p);

// The list with entries i and j exchanged; an index outside the list leaves it unchanged.
std::vector<TeamManagement> swapped(std::vector<TeamManagement> list, int i, int j);

// What the line-up shows for `view` (entry widget i shows view entry i).
struct LineUpStatus {
    float performance = 0.0f;  // mean of the starters' average skills / 100
    std::vector<bool> tired;   // average skill under 50
    std::vector<bool> marker;  // the substitution marker: only the first three tired players
};
LineUpStatus lineUpStatus(const std::vector<TeamManagement>& view);

// The advice after a match; updates the losing streak.
std::string adviceAfterMatch(GameConstants::Winner winner, int& totalConsecutiveLoses);

}  // namespace squad
