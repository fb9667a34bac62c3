#pragma once
// The round summary "Menus/SummaryMenu": the match opens it at every round end. It freezes play,
// shows both teams with their goals, and its continue button either plays the next round or,
// once the last round is over, hands over to the line-up menu.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}
class GameContext;

inline constexpr const char* kSummaryMenuPath = "Menus/SummaryMenu";

// Rounds the current match lasts: the opponent's row decides in a quick match, 4 elsewhere.
int roundsOfMatch(engine::World& world);

// The title of the summary shown before round `nextRound` of a match of `rounds` rounds.
std::string summaryTitle(int nextRound, int rounds);

class SummaryMenuManager : public engine::Component {
public:
    engine::Ref<engine::Label> title, name_team1, name_team2, goals_team1, goals_team2;
    engine::Ref<engine::Sprite> flag_team1, flag_team2;
    engine::Ref<engine::GameObject> content, background;
    bool isHalfTime = false;
    engine::Ref<engine::GameObject> mobileJoystick;

    void Start() override;

    void continueButtonClicked();
    void displayRateUsDialog();
    void CallAnanalytics();

private:
    bool matchOver() const;
    void finishShortMatch();
};

// Opens the header bar (when none is up) and the line-up menu: the end of a match.
void openLineUpAfterMatch(engine::World& world);

engine::GameObject& buildSummaryMenu(engine::World& world);
void registerSummaryMenu(engine::World& world);
