/*
 * Hands a page to the desktop's browser after checking the form of its address and whether the
 * video driver has a desktop. Each refusal is logged and answered with false.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

bool isWebAddress(std::string_view url) {
    if (url.find_first_of(" \t\r\n\"'") != std::string_view::npos) return false;
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool hasDesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Before SDL's video starts there is no current driver, so the requested one decides.
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return true;
    const std::string_view d(driver);
    return d != "offscreen" && d != "dummy";
}

}  // namespace

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        logWarning("Not a web address, not opened: " + url);
        return false;
    }
    if (!hasDesktop()) {
        logInfo("No desktop to open the page on");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning(std::string("Could not open the page: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
