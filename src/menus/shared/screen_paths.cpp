/*
 * Holds the fixed list of screen resource paths, shared by reference with whoever asks for it.
 */
#include "menus/shared/screen_paths.h"

const std::vector<std::string>& allScreenPaths() {
    // Built once, on the first call. Static lifetime keeps the returned reference valid
    // afterwards; a plain local would leave it dangling. Entries are exact text, so the two story
    // mode paths that differ only in the case of one letter are separate strings.
    static const std::vector<std::string> paths = {
        "Menus/MainMenu", "Menus/SelectionMenu", "Menus/HeaderMenu", "Menus/VersusMenu",
        "Menus/TeamSelectMenu", "Menus/RegionTeamSelectionMenu", "Menus/CountrySelectionMenu",
        "Menus/PlayerLineUpMenu", "Menus/TournamentLevelsMenu", "Menus/KnockoutLevelsMenu",
        "Menus/SuddenDeathTournament", "Menus/wcGroupStage", "Menus/wcKnockOuts", "Menus/StoryModeMenu",
        "Menus/StoryModemenu", "Menus/SubStoryMenu", "Menus/MapMenu", "Menus/MapSelectionMenu",
        "Menus/WorldMapMenu", "Menus/SummaryMenu", "Menus/VictoryMenu", "Menus/PlayerAchievementsMenu",
        "Menus/StadiumSelectMenu", "Menus/TeamKitMenu", "SubMenus/LoadingMenu", "SubMenus/SettingsMenu",
        "SubMenus/TutorialMenu", "SubMenus/AlertDialog", "SubMenus/CoinsAlertDialog", "SubMenus/PauseMenu",
        "SubMenus/MatchEndMenu_Quick", "SubMenus/MatchEndMenu_Knockout", "SubMenus/MatchEndMenu_Tournament",
        "SubMenus/LostMenu", "SubMenus/wcLossMenu", "SubMenus/wcLooseDialog", "SubMenus/Toast",
        "SubMenus/RateUsDialog",
        // The world cup's result screen and its final's dialog.
        "SubMenus/MatchEndMenu_WorldCup", "SubMenus/wcFinalDialog",
    };
    return paths;
}
