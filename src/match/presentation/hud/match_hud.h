#pragma once
// The match HUD, laid out in UI space for a landscape screen: the scoreboard at the top (clock,
// extra time, team names and score, round notice), the pause and camera buttons top left, the
// dunks left top right, the action buttons bottom right, the replay button, the praise text and
// the on-screen stick bottom left. The HUD's controllers (HudmanagerScript, HudScript, ScoreHUD)
// sit on it, wired to its widgets.
namespace engine {
class GameObject;
class Label;
class World;
}  // namespace engine
class ScorerTimeHUD;

// What the rest of the match scene wires to. Valid while the scene is being built.
struct MatchHud {
    engine::GameObject* hud = nullptr;  // root, tagged "HUD"
    ScorerTimeHUD* clock = nullptr;     // on "Timer"
    engine::Label* roundCounter = nullptr;
    engine::GameObject* extraTime = nullptr;  // its first child's label shows the extra seconds
    engine::GameObject* blockButton = nullptr;
    engine::GameObject* replayButton = nullptr;
    engine::Label* scoreStatus = nullptr;  // the praise text after a basket
};

// Builds the HUD and the stick into `world`; the clock runs at TRANSFORM_TIME 25.
MatchHud buildMatchHud(engine::World& world);
