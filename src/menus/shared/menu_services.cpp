#include "menus/shared/menu_services.h"

#include "ads/game_analytics_manager.h"
#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace menu_services {

bool callHost(engine::World& world, const std::string& operation) {
    HostBridge* host = world.service<HostBridge>();
    if (!host) return false;
    return host->callHost(operation);
}

void sendAnalyticsEvent(const std::string& name) { GameAnalyticsManager::SendCustomEvent(name); }

void openPage(const std::string& url) { engine::logInfo("Opening page " + url); }

}  // namespace menu_services
