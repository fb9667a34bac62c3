#pragma once
// AndroidNativeConstants: the game's page in the app store, the check whether an app is
// installed on the device, and the maker's Facebook page (in the Facebook app when it is there).
#include <string>

namespace engine {
class World;
}

class AndroidNativeConstants {
public:
    static constexpr const char* kStoreAppDetails = "market://details?id=";
    static constexpr const char* kApplicationId = "com.opencourt.basketball";
    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr const char* kFacebookWebPage = "https://www.facebook.com/opencourt";
    // The Facebook app opens a web page given to it this way.
    static constexpr const char* kFacebookAppLink = "fb://facewebmodal/f?href=https://www.facebook.com/opencourt";

    // The game's app-details page in the store: the store prefix followed by the application id.
    static const std::string ratepopubUrl;

    // True when `package` is installed; false without a host, or when the host cannot tell.
    static bool CheckPackageAppIsPresent(engine::World& world, const std::string& package);
    // The maker's page: through the Facebook app when installed, else in the browser.
    static void OpenFacebookPage(engine::World& world);
    // The address OpenFacebookPage opens.
    static std::string facebookPageAddress(engine::World& world);
};
