#pragma once
// The competition mode being played, and the knockout ladder's title and opponent draw.
#include <cstdint>
#include <string>

class GameContext;

enum class GameMode : std::int32_t {
    NONE = 0,
    QUICK_MATCH = 1,
    KNOCKOUT = 2,
    WORLDCUP = 3,
    WORLDMAP = 4,
    LEAGUE = 5,
    MAP = 6,
    QUARTERFINAL = 7,
    SEMIFINAL = 8,
    SUDDENDEATH = 9,
    FINAL = 10,
    TOURNAMENT = 11,
    TRAINING = 12,
    STORY = 13,
};

class GameModeManager {
public:
    using GameMode = ::GameMode;

    explicit GameModeManager(GameContext& ctx) : ctx_(ctx) {}

    GameMode mode = GameMode::NONE;

    // "First Round", "Semi Final" or "Final" for ladder match 0, 1, 2; "" (and a log line) for
    // any other number.
    static std::string KnockoutMatchTitle(int matchNumber);

    // Appends distinct opponents drawn from the first nine team codes to
    // GameConstants::knockoutPlayingTeams until it holds knockoutTotalMatches entries. Always
    // appends at least one, even to a full list; stops with a log line when no code is left.
    void KnockoutRandomTeamSelection();

private:
    GameContext& ctx_;
};
