#pragma once
// What a won (or drawn) match records in the map-style modes, on the quick-match result screen:
// the world map advances; in story mode the story level, the level-map level or the country of
// the country screen that the match was chosen from is marked beaten.
#include <optional>

class GameContext;

// Answers the stars earned where the match earns stars (the world map, the level map, the
// country screen); nullopt for a story level and in any other mode, which records nothing.
std::optional<int> recordMapProgress(GameContext& ctx, int ownScore, int otherScore);
