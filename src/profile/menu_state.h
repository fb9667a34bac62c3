#pragma once
// Which menu the menu scene opens next, and the scene's choice of screen for it.
#include <cstdint>
#include <optional>
#include <string>

#include "profile/game_mode.h"

enum class MenuState : std::int32_t {
    MAIN_MENU = 0,
    INSUFFICIENT_COINS_MENU = 1,
    MAP_MENU = 2,
    KNOCKOUT_MENU = 3,
    VERSUS_MENU = 4,
    SELECTION_MENU = 5,
    TEAM_SELECTION_MENU = 6,
    SETTING_MENU = 7,
    HUD_MENU = 8,  // a match is being played
    STORE_MENU = 9,
    TOURNAMENT_MENU = 10,
    ACHIEVEMENT_MENU = 11,
    STADIUM_SELECTION_MENU = 12,
    WORLDCUP_MENU = 13,
    WCKNOCKOUTS = 14,
    STORY_MENU = 15,
};

// The menu-state fields of MenuManager; they outlive every scene load and are never stored.
class MenuManagerState {
public:
    using MenuState = ::MenuState;

    MenuState state = MenuState::MAIN_MENU;
    MenuState previousState = MenuState::MAIN_MENU;  // the screen to return to; written, not read
};

// The enumerator's name ("SELECTION_MENU"); "UNKNOWN" for a value outside the enumeration.
std::string menuStateName(MenuState state);

// The screen resource the menu scene opens for `state`, or nullopt when it opens none (a versus
// menu outside the knockout and the quick match). The world cup shows its knockouts once the
// group stage is over and a knockout was reached.
std::optional<std::string> menuScreenFor(MenuState state, GameMode mode, int wcMatchNumber, int wcknockoutMatch);
