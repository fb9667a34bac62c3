#include "squad/coins_alert_request.h"

#include "engine/core/world.h"
#include "menus/dialogs/coins_alert_dialog.h"
#include "profile/game_context.h"

// The dialog is given the item's price: it works the missing coins out itself (price minus the
// balance) when it starts. Handing it the missing amount as the cost would take the balance off
// twice and show a wrong, even negative, shortfall.
void openCoinsAlert(engine::World& world, const std::string& itemName, int price) {
    GameContext& ctx = GameContext::of(world);
    ctx.constants.neededCoins = price - ctx.constants.getCoins();
    CoinsAlertMenuListener::open(world, itemName, price);
}
