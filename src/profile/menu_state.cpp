#include "profile/menu_state.h"

#include "profile/competition_constants.h"

std::optional<std::string> menuScreenFor(MenuState state, GameMode mode, int wcMatchNumber, int wcknockoutMatch) {
    switch (state) {
        case MenuState::MAIN_MENU: return "Menus/MainMenu";
        case MenuState::MAP_MENU: return "Menus/MapMenu";
        case MenuState::KNOCKOUT_MENU: return "Menus/SuddenDeathTournament";
        case MenuState::VERSUS_MENU:
            if (mode == GameMode::KNOCKOUT) return "Menus/KnockoutLevelsMenu";
            if (mode == GameMode::QUICK_MATCH) return "Menus/TeamSelectMenu";
            return std::nullopt;
        case MenuState::TOURNAMENT_MENU: return "Menus/TournamentLevelsMenu";
        case MenuState::WORLDCUP_MENU:
            if (wcMatchNumber == wcGameConstants::wcTotalMatches && wcknockoutMatch >= 1) return "Menus/wcKnockOuts";
            return "Menus/wcGroupStage";
        case MenuState::WCKNOCKOUTS: return "Menus/wcKnockOuts";
        case MenuState::STORY_MENU: return "Menus/StoryModeMenu";
        default: return "Menus/MainMenu";
    }
}
