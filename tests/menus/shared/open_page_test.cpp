// Where the rate, Facebook and video pages open: through the host when there is one, else in
// the desktop's browser, where the store's app address becomes its web page.
#include <gtest/gtest.h>

#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/recording_host.h"
#include "engine/platform/url_opener.h"
#include "menus/shared/android_native_constants.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/open_url_on_button_click.h"

namespace {

// Keeps the addresses in order and reports success, so the tests can compare exactly what would
// have been opened without starting a browser.
struct RecordingBrowser : engine::UrlOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace

TEST(OpenPage, TheHostOpensThePageWhenThereIsOneElseTheDesktopBrowser) {
    struct Case {
        bool hostTakesIt;
        std::string url;
        std::vector<std::string> browserOpens;
    };
    const std::string store = AndroidNativeConstants::ratepopubUrl;
    // The first two rows pass the same store address: a host that takes it leaves the browser
    // unused, while a refusal turns it into the store's web page with the same id. Web pages go to
    // the browser unchanged.
    const Case cases[] = {
        {true, store, {}},
        {false, store, {"https://play.google.com/store/apps/details?id=com.opencourt.basketball"}},
        {false, AndroidNativeConstants::kFacebookWebPage, {AndroidNativeConstants::kFacebookWebPage}},
        {false, menu_services::kVideoChannelPage, {menu_services::kVideoChannelPage}},
        {false, AndroidNativeConstants::kFacebookAppLink, {}},  // an app's own address: no browser page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::World world;
        engine_test::RecordingHost host;
        // A refusal by the host, not a missing host, is what makes the browser take over in these
        // rows.
        host.accepts = c.hostTakesIt;
        HostBridge bridge(host);
        RecordingBrowser browser;
        world.setService<HostBridge>(&bridge);
        world.setService<engine::UrlOpener>(&browser);
        engine::LogCapture log;
        menu_services::openPage(world, c.url);
        // The host is asked first in every row, even in those where it then refuses.
        EXPECT_EQ(host.calls, std::vector<std::string>{"OpenURL"});
        EXPECT_EQ(browser.opened, c.browserOpens);
        EXPECT_TRUE(log.contains("Opening page " + c.url));
    }
}

TEST(OpenPage, TheDesktopOpenerHandsOnOnlyWebAddresses) {
    // The real opener, so only addresses it refuses are used here and no browser starts during the
    // run.
    engine::DesktopUrlOpener browser;
    engine::LogCapture log;
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    // A web scheme alone is not enough: the space makes this one fail.
    EXPECT_FALSE(browser.open("https://example.com/a b"));
    EXPECT_EQ(log.count("Not a web address, not opened"), 2);
}

TEST(OpenPage, TheStoreButtonOpensThePromotedAppsPageAndRefusesOtherText) {
    // No host bridge is registered, so the page goes straight to the browser.
    engine::World world;
    RecordingBrowser browser;
    world.setService<engine::UrlOpener>(&browser);
    auto& button = world.createObject("Promo").addComponent<OpenUrlOnButtonClick>();
    // Despite its name the field takes a package name, which becomes the id in the store's web
    // address.
    button.androidURL = "com.example.game";
    button.OnClick();
    button.androidURL = "x&y=https://evil";
    button.OnClick();
    // One entry after two clicks: the second text, which is no package name, opened nothing.
    EXPECT_EQ(browser.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.game"});
}
