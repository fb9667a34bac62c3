#pragma once
// Score of the last match, copied from the match at each round end and at the final whistle.

class GameStatsScript {
public:
    int ownTeamGoals = 0;
    int otherTeamGoals = 0;
};
