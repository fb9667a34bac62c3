#pragma once
// The parts of the match-end screens that show who won. The widget's object name says what it
// does: "WonLogo" / "LostLogo" show the winner's / loser's flag, "WonOrLost" goes on a draw,
// "MatchDraw" goes unless it is a draw, "TournamentSubTitle" fades out, "MainMenuButton" leads
// back to the menus. Any other name does nothing.
#include "engine/core/component.h"

class MatchSummaryMenuListener : public engine::Component {
public:
    void Start() override;

    void MainMenuButtonClicked();

private:
    void setFlag(const std::string& team);
};
