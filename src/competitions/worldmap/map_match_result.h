#pragma once
// What a won (or drawn) match records in the map-style modes, on the quick-match result screen:
// the world map advances; in story mode the story level, the level-map level or the country of
// the country screen that the match was chosen from is marked beaten.
class GameContext;

// Does nothing in any other mode.
void recordMapProgress(GameContext& ctx, int ownScore, int otherScore);
