/*
 * Turns a menu state into the screen resource to open, or into a printable name. Both lookups
 * depend only on their arguments.
 */
#include "profile/menu_state.h"

#include <iterator>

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
            // Both tests must hold: with all group matches counted but wcknockoutMatch still 0,
            // the group stage screen opens.
            if (wcMatchNumber == wcGameConstants::wcTotalMatches && wcknockoutMatch >= 1) return "Menus/wcKnockOuts";
            return "Menus/wcGroupStage";
        case MenuState::WCKNOCKOUTS: return "Menus/wcKnockOuts";
        case MenuState::STORY_MENU: return "Menus/StoryModeMenu";
        // States without a case, such as SETTING_MENU, and values outside the enumeration end
        // here, so nullopt comes only from VERSUS_MENU.
        default: return "Menus/MainMenu";
    }
}

std::string menuStateName(MenuState state) {
    // Indexed by the enumerator's value, so the order must match MenuState: WCKNOCKOUTS is 14 and
    // sits at index 14.
    static constexpr const char* names[] = {
        "MAIN_MENU",
        "INSUFFICIENT_COINS_MENU",
        "MAP_MENU",
        "KNOCKOUT_MENU",
        "VERSUS_MENU",
        "SELECTION_MENU",
        "TEAM_SELECTION_MENU",
        "SETTING_MENU",
        "HUD_MENU",
        "STORE_MENU",
        "TOURNAMENT_MENU",
        "ACHIEVEMENT_MENU",
        "STADIUM_SELECTION_MENU",
        "WORLDCUP_MENU",
        "WCKNOCKOUTS",
        "STORY_MENU",
    };
    // Checking both ends keeps the array access in range; with 16 names, 15 gives "STORY_MENU" and
    // 16 gives "UNKNOWN".
    const auto i = static_cast<std::int32_t>(state);
    if (i < 0 || i >= static_cast<std::int32_t>(std::size(names))) return "UNKNOWN";
    return names[i];
}
