#pragma once
// The outside services the menus reach: the host activity, analytics and external pages. Each is
// fire-and-forget: a failure is logged and ignored, and the handler goes on.
#include <string>

namespace engine {
class World;
}

namespace menu_services {

// Calls a host activity operation ("ShowAD", "ShowCP", "Video"); false when it failed.
bool callHost(engine::World& world, const std::string& operation);
// A custom analytics event, through the game's analytics entry point (GameAnalyticsManager).
void sendAnalyticsEvent(const std::string& name);
// Opens a page: through the host on a phone (the store and Facebook addresses open in their
// apps there), else in the desktop's browser, where a store address becomes its web page. Logs
// "Opening page " and the address; a failure is logged and ignored.
void openPage(engine::World& world, const std::string& url);
// The web page a desktop browser opens for `url`: store addresses become the store's web page,
// other web addresses stay as they are; empty when there is none (an app-only address).
std::string desktopAddress(const std::string& url);

// The maker's video channel (the store and Facebook pages are in AndroidNativeConstants).
inline constexpr const char* kVideoChannelPage = "https://www.youtube.com/@opencourt";

}  // namespace menu_services
