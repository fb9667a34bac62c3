#pragma once
// Opening the not-enough-coins dialog for a purchase the balance cannot cover.
#include <string>

namespace engine {
class World;
}

// Sets the dialog's item name and cost and GameConstants::neededCoins to the missing amount
// (`price` − balance), then instantiates "SubMenus/CoinsAlertDialog".
void openCoinsAlert(engine::World& world, const std::string& itemName, int price);
