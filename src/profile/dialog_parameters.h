#pragma once
// What an opener hands to the confirm dialog and the not-enough-coins dialog just before it
// instantiates them; the dialogs read these when they start. Values keep their last setting.
#include <string>

struct DialogParameters {
    // "SubMenus/AlertDialog"
    std::string descriptionText;
    bool enableCloseButton = true;
    int prizeValue = 0;
    // "SubMenus/CoinsAlertDialog"
    std::string itemName;
    int itemCost = 0;
};
