#include "squad/coins_alert_request.h"

#include "engine/core/world.h"
#include "profile/game_context.h"

void openCoinsAlert(engine::World& world, const std::string& itemName, int price) {
    GameContext& ctx = GameContext::of(world);
    const int missing = price - ctx.constants.getCoins();
    ctx.dialogs.itemName = itemName;
    ctx.dialogs.itemCost = missing;
    ctx.constants.neededCoins = missing;
    world.instantiate("SubMenus/CoinsAlertDialog");
}
