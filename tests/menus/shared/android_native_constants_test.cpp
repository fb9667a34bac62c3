// The store and Facebook links: the installed-app check through the host, and the main menu's
// rate and Facebook buttons opening the right page.
#include <gtest/gtest.h>

#include <optional>

#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "menus/menu_fixture.h"
#include "menus/shared/android_native_constants.h"
#include "profile/keys.h"

namespace {

using Packages = std::optional<std::vector<std::string>>;

// A host that reports a chosen package list (nullopt: it cannot tell).
class PackagesHost : public engine::HostActivity {
public:
    explicit PackagesHost(Packages packages) : packages_(std::move(packages)) {}
    // Accepts whatever it is asked, so these tests depend only on the package list.
    bool call(const std::string&, const std::vector<std::string>&) override { return true; }
    void tick(float) override {}
    Packages installedPackages() override { return packages_; }

private:
    Packages packages_;
};

TEST(AndroidNativeConstants, AnAppIsPresentOnlyOnAnExactPackageMatch) {
    struct Case {
        const char* name;
        Packages packages;
        bool present;
    };
    // The last row holds a longer name, a shorter one and an empty one. A substring search would
    // wrongly accept the longer name, and a check for a shared beginning could accept the other
    // two.
    const std::vector<Case> cases = {
        {"the host cannot tell", std::nullopt, false},
        {"nothing installed", std::vector<std::string>{}, false},
        {"installed among others", std::vector<std::string>{"com.example.app", "com.facebook.katana"}, true},
        {"only look-alike names", std::vector<std::string>{"com.facebook.katana.lite", "com.facebook", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        PackagesHost host(c.packages);
        // Bridge and host are locals of this loop turn and the world is given the bridge by
        // pointer, so both have to stay alive until the check is done. A new world for each row
        // keeps one package list from reaching the next.
        HostBridge bridge(host);
        world.setService<HostBridge>(&bridge);
        EXPECT_EQ(AndroidNativeConstants::CheckPackageAppIsPresent(world, "com.facebook.katana"), c.present);
    }
    // A world with no bridge registered must answer false as well, just like a host that cannot
    // tell.
    engine::World noHost;
    EXPECT_FALSE(AndroidNativeConstants::CheckPackageAppIsPresent(noHost, "com.facebook.katana"));
}

TEST(AndroidNativeConstants, FacebookOpensInTheAppWhenInstalledElseInTheBrowser) {
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        engine::World world;
        // The second case reports another app rather than no list at all, so the browser page is
        // chosen because the app is absent, not because the host cannot tell.
        PackagesHost host(std::vector<std::string>{installed ? "com.facebook.katana" : "com.example.app"});
        HostBridge bridge(host);
        world.setService<HostBridge>(&bridge);
        engine::LogCapture log;
        AndroidNativeConstants::OpenFacebookPage(world);
        const std::string page =
            installed ? AndroidNativeConstants::kFacebookAppLink : AndroidNativeConstants::kFacebookWebPage;
        // Compares the whole log, so exactly one page may be opened: the app link or the web page,
        // never one after the other.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Opening page " + page});
    }
}

TEST(AndroidNativeConstants, TheRateAndFacebookButtonsOfTheMainMenuAndTheHeaderOpenTheirPages) {
    struct Case {
        const char* rate;
        const char* facebook;
    };
    // Each pair gets its own scene, so the rate flag checked below starts unset and must come from
    // that pair's own button.
    for (const Case c : {Case{"RateUsButton", "FacebookButton"}, Case{"HeaderRateUsButton", "HeaderFacebookButton"}}) {
        SCOPED_TRACE(c.rate);
        menu_test::MenuScene s;  // its host cannot tell what is installed
        s.enterMenuScene();
        EXPECT_EQ(s.handlerOf(c.rate), "RateUsButtonClicked");
        EXPECT_EQ(s.handlerOf(c.facebook), "FacebookButtonClicked");
        engine::LogCapture log;
        ASSERT_TRUE(s.click(c.rate));
        EXPECT_TRUE(log.contains("Opening page market://details?id=com.opencourt.basketball"));
        // Clicking the rate button also stores that the player has rated; the default 0 makes a
        // missing write fail.
        EXPECT_EQ(s.store.getInt(keys::isRatesUS, 0), 1);
        ASSERT_TRUE(s.click(c.facebook));
        EXPECT_TRUE(log.contains("Analytics event: mainmenu:facebookbutton"));
        // The web page is expected here, not the app link, because this host cannot tell whether
        // the app is installed.
        EXPECT_TRUE(log.contains("Opening page https://www.facebook.com/opencourt"));
    }
}

}  // namespace
