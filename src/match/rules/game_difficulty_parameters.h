#pragma once
// GameDifficultyParameters: fixed tuning switches of the match. Only
// oppenentPlayerWaitingToStoleBall is read: it makes the nearest defender guard a carrier who
// stands still instead of charging at once.
struct GameDifficultyParameters {
    static constexpr bool OwnPlayGetBall = true;
    static constexpr float minDistanceFromBall = 4.0f;
    static constexpr bool oppenentPlayerWaitingToStoleBall = true;
    static constexpr float waitingTimeToStealBall = 5.0f;
};
