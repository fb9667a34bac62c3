#pragma once
#include <string>
#include <vector>

// Every screen resource of the game by path: full-screen menus in Menus/, overlays and dialogs
// in SubMenus/.
const std::vector<std::string>& allScreenPaths();
