#pragma once
// TeamManagementScript: how strong each side plays. The opponent's values come from the match
// set-up (one row of the strength table), the player's from the stored team attributes; the
// throw factors turn a shot distance into a ball speed.
//
// These values are shared by the whole run (they survive scene loads): one instance per running
// game, reached with TeamManagementScript::of(world).
namespace engine {
class World;
}
class GameContext;

class TeamManagementScript {
public:
    explicit TeamManagementScript(GameContext& ctx) : ctx_(ctx) {}
    TeamManagementScript(const TeamManagementScript&) = delete;
    TeamManagementScript& operator=(const TeamManagementScript&) = delete;

    // The one instance of the game running in `world`; made on first use.
    static TeamManagementScript& of(engine::World& world);

    // --- Opponent (written by the match set-up) ---
    float ENEMY_DEFENCE_VALUE = 0.0f;    // guard time before charging a standing carrier = value / 2
    float ENEMY_ACCURACY_VALUE = 0.0f;   // random inaccuracy applies when value <= a draw in 4..8
    float ENEMY_QUICKNESS_VALUE = 0.0f;  // clamped into [4, 7] at match start
    float NUMBER_OF_PLAYERS = 0.0f;      // written, never read
    int MAP_DUNKS = 0;                   // the player's dunk allowance in a quick match
    float NUMBER_OF_ROUNDS = 0.0f;       // rounds of a quick match
    int ENEMY_DUNKS = 0;                 // never set: the computer's dunk allowance stays 0
    float enemySmallThrow = 0.0f;
    float enemyMediumThrow = 0.0f;
    float enemyLargeThrow = 0.0f;
    float enemyxLargeThrow = 0.0f;

    // --- Player's team ---
    float PLAYER_ACCURACY_VALUE = 0.0f;
    float PLAYER_QUICKNESS_VALUE = 0.0f;  // clamped into [4, 7] at match start
    int PLAYER_DUNKS = 0;
    float PLAYER_DEFENCE_VALUE = 0.0f;  // not used

    // Training plays with a fixed, forgiving team.
    void TrainingModeValues();

    // Stored attributes ("Accuracy", "Quickness", "MyDunks"). Each getter re-reads the stored
    // performance first (the accuracy and quickness defaults derive from it) and keeps its
    // answer in the matching PLAYER_ value.
    void setMyTeamAccuracy(float value);
    float getMyTeamAccuracy();
    void setMyTeamQuickness(float value);
    float getMyTeamQuickness();
    void setMyTeamDunks(int value);
    int getMyTeamDunks();

    // Both quickness values into [4, 7] for the match about to start (stored values untouched).
    void clampQuicknessForMatch();

private:
    GameContext& ctx_;
};
