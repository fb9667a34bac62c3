/*
 * Passes menu requests on to outside services and carries on when one of them is not there.
 * openPage tries the host first, then hands the browser the address that desktopAddress derives.
 */
#include "menus/shared/menu_services.h"

#include "ads/game_analytics_manager.h"
#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/url_opener.h"

namespace menu_services {

bool callHost(engine::World& world, const std::string& operation) {
    HostBridge* host = world.service<HostBridge>();
    if (!host) return false;
    return host->callHost(operation);
}

void sendAnalyticsEvent(const std::string& name) { GameAnalyticsManager::SendCustomEvent(name); }

namespace {
constexpr std::string_view kStorePrefix = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";
}  // namespace

std::string desktopAddress(const std::string& url) {
    // rfind at position 0 matches only a prefix; the identifier behind it is moved to the end of
    // the web page's address.
    if (url.rfind(kStorePrefix, 0) == 0) return std::string(kStoreWebPage) + url.substr(kStorePrefix.size());
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) return url;
    return {};
}

void openPage(engine::World& world, const std::string& url) {
    engine::logInfo("Opening page " + url);
    // A host that is there but returns false also falls through to the browser.
    if (HostBridge* host = world.service<HostBridge>(); host && host->callHost("OpenURL", {url})) return;
    engine::UrlOpener* browser = world.service<engine::UrlOpener>();
    if (!browser) return;
    const std::string page = desktopAddress(url);
    if (page.empty()) {
        engine::logInfo("The page opens only in its app: " + url);
        return;
    }
    browser->open(page);
}

}  // namespace menu_services
