#include "menus/shared/open_url_on_button_click.h"

#include "menus/shared/android_native_constants.h"
#include "menus/shared/menu_services.h"

std::string OpenUrlOnButtonClick::storeAddress() const {
    return std::string(AndroidNativeConstants::kStoreAppDetails) + androidURL;
}

void OpenUrlOnButtonClick::OnClick() {
    // An identifier is letters, digits, dots and underscores; anything else is not opened.
    const char* allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._";
    if (androidURL.empty() || androidURL.find_first_not_of(allowed) != std::string::npos) return;
    menu_services::openPage(world(), storeAddress());
}
