/*
 * Chooses between an app link and a web address by asking the host for its installed packages,
 * then passes the result on to be opened.
 */
#include "menus/shared/android_native_constants.h"

#include <algorithm>

#include "ads/host_bridge.h"
#include "engine/core/world.h"
#include "menus/shared/menu_services.h"

// Joined from two compile-time constants, so its initialisation does not depend on the order in
// which other globals are set up.
const std::string AndroidNativeConstants::ratepopubUrl = std::string(kStoreAppDetails) + kApplicationId;

bool AndroidNativeConstants::CheckPackageAppIsPresent(engine::World& world, const std::string& package) {
    HostBridge* host = world.service<HostBridge>();
    if (!host) return false;
    const auto packages = host->installedPackages();
    if (!packages) return false;
    return std::find(packages->begin(), packages->end(), package) != packages->end();
}

std::string AndroidNativeConstants::facebookPageAddress(engine::World& world) {
    // Asked afresh on each call, so nothing is cached; an unknown package list leads to the web
    // page.
    return CheckPackageAppIsPresent(world, kFacebookPackage) ? kFacebookAppLink : kFacebookWebPage;
}

void AndroidNativeConstants::OpenFacebookPage(engine::World& world) {
    menu_services::openPage(world, facebookPageAddress(world));
}
