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
// Opens a page in the browser or the store app (the desktop build logs the address).
void openPage(const std::string& url);

// The maker's video channel (the store and Facebook pages are in AndroidNativeConstants).
inline constexpr const char* kVideoChannelPage = "https://www.youtube.com/@opencourt";

}  // namespace menu_services
