#pragma once
// The pre-match screen "Menus/VersusMenu": the player's team against the opponent with both
// flags, the opponent's and the player's strength bars, three difficulty buttons, the
// match-length selector, a line-up shortcut, back and start. VersusMenuListener on its root
// fixes the opponent's strength for the coming match when the screen opens.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}
class GameContext;

inline constexpr const char* kVersusMenuPath = "Menus/VersusMenu";

// The quick match's draw: a region 1..7, then a team of it. Writes selectedContinent, team2 and
// team2Name and answers the size of the drawn region's list.
int drawQuickMatchOpponent(engine::World& world, GameContext& ctx);

// The strength row the competition's progress asks for; nullopt in a mode that sets none.
// `quickMatchRange` is the size of the list the quick-match draw used.
std::optional<int> strengthIndexForMode(const GameContext& ctx, int quickMatchRange);

// "NN%" with the value rounded to a whole number (halves away from zero).
std::string percentText(float value);

class VersusMenuListener : public engine::Component {
public:
    int maxRange = 3;
    engine::Ref<engine::Label> OpponentRank;
    engine::Ref<engine::Label> team1Name;
    engine::Ref<engine::Label> team1ChosenName;  // the team chosen on the team screens, beside team1Name
    engine::Ref<engine::Label> team2Name;
    engine::Ref<engine::Sprite> team1Flag;
    engine::Ref<engine::Sprite> team2Flag;
    engine::Ref<engine::GameObject> teamChangingWidget;
    engine::Ref<engine::GameObject> Rank;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::Slider> opponentDefense, opponentAccuracy, opponentQuickness;
    engine::Ref<engine::Label> opponentDefenseLabel, opponentAccuracyLabel, opponentQuicknessLabel;
    engine::Ref<engine::Slider> playerAccuracy, playerQuickness, playerWinRatio;
    engine::Ref<engine::Label> playerAccuracyLabel, playerQuicknessLabel, playerWinRatioLabel;
    engine::Ref<engine::GameObject> time;
    // The difficulty buttons' panels, tinted to show the chosen one.
    engine::Ref<engine::Sprite> easyPanel, normalPanel, hardPanel;

    // Set once the line-up shortcut was pressed; kept for the rest of the run only.
    static inline bool hasClickedHand = false;

    void Start() override;
    void Update() override;

    void setupOpponentTeams(int OpponentTeamNumber);
    void setTeam();
    void setTeamValues();
    void setMyTeamValues();

    void easyButtonClicked();
    void mormalButtonClicked();
    void hardButtonClicked();
    void LeftArrowClick();
    void RightArrowClick();
    void TeamUpgradeButton();
    void backButtonClicked();
    void startMatchButtonClicked();

private:
    GameContext& context();
    void showOpponent();
    // The label tagged "TimeLabel"; null (with a log line) when the screen has none.
    engine::Label* timeLabel();
    void stepMatchLength(int delta);
    void close();
};

// Builds the screen (the resource builder of "Menus/VersusMenu").
engine::GameObject& buildVersusMenu(engine::World& world);
void registerVersusMenu(engine::World& world);
