// The publisher's elements on the settings overlay, through the host bridge: with a host each
// registers and follows the host's answer; without one they hide and the overlay works on.
#include <gtest/gtest.h>

#include <memory>

#include "ads/host_bridge.h"
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/object_search.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/host/host_system.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_event_system.h"
#include "profile/game_context.h"

namespace {

// The settings overlay in a world of its own, with the host chosen by the test. The raw pointers
// refer to systems that the world owns.
struct Overlay {
    engine::SettingsStore store;
    engine::World world{3};
    GameContext ctx{store, world.random()};
    engine::HostSystem* hostSystem = nullptr;
    std::unique_ptr<HostBridge> bridge;
    engine::UiEventSystem* ui = nullptr;

    explicit Overlay(std::unique_ptr<engine::HostActivity> host) {
        world.setService<GameContext>(&ctx);
        hostSystem = &world.addSystem(std::make_unique<engine::HostSystem>(world, std::move(host)));
        // The host has been moved into the system, so the bridge gets it back from there. The
        // bridge has to be a service before the overlay is instantiated, since its elements
        // register through it in the frames that follow.
        bridge = std::make_unique<HostBridge>(hostSystem->host());
        world.setService<HostBridge>(bridge.get());
        addGameSystems(world);
        ui = &world.addSystem(std::make_unique<engine::UiEventSystem>());
        registerGameContent(world);
        world.instantiate("SubMenus/SettingsMenu");
        tick(3);
    }
    // Members are destroyed in reverse order, which would end the bridge and ctx before the world.
    // Destroying the objects here, with a frame to carry it out, lets them go while those services
    // still exist.
    ~Overlay() {
        for (engine::GameObject* g : world.rootObjects()) world.destroy(*g);
        world.tick(1.0f / 60.0f);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(1.0f / 60.0f);
    }
    engine::GameObject* object(const std::string& name) { return engine_test::firstNamed(world, name); }
    // False for an object that is missing, inactive or under an inactive parent, so an expected
    // false does not prove that the object exists.
    bool shown(const std::string& name) {
        engine::GameObject* g = object(name);
        return g && g->activeInHierarchy();
    }
    // A missing object gives false without reaching the click. The frame runs in either case, so
    // the effects of a click are there when this returns.
    bool click(const std::string& name) {
        engine::GameObject* g = object(name);
        const bool ok = g && ui->click(*g);
        tick();
        return ok;
    }
};

// The text the host gives to registrations; the tests below use "-1" for the answer that hides an
// element.
std::unique_ptr<engine::HostActivity> simulated(std::optional<std::string> answer) {
    engine::SimulatedHostSettings s;
    s.registrationAnswer = std::move(answer);
    return std::make_unique<engine::SimulatedHost>(s);
}

const char* const kElements[] = {"MoreGameManager", "PolicyManager", "EmailManager", "ClearPackageData"};

}  // namespace

TEST(PublisherBridge, WithoutAHostEveryElementHidesAndTheOverlayWorksOn) {
    Overlay o(std::make_unique<engine::NoHost>());
    for (const char* name : kElements) EXPECT_FALSE(o.shown(name)) << name;
    EXPECT_TRUE(o.shown("SettingsMenu"));
    EXPECT_TRUE(o.click("MusicStatus"));
}

TEST(PublisherBridge, AHostAnswerShowsTheElementsAndTheirActionsReachTheHost) {
    // Made before the overlay, because the registrations are logged while its constructor runs.
    engine::LogCapture log;
    Overlay o(simulated("help"));
    EXPECT_EQ(log.count("host: SetMoreGame"), 1);
    EXPECT_EQ(log.count("host: SetZhuxiao"), 1);
    for (const char* name : kElements) EXPECT_TRUE(o.shown(name)) << name;
    EXPECT_EQ(o.object("EmailLabel")->getComponent<engine::Label>()->text, "客服邮箱：help@opencourt.example");
    // One such line is expected, although four elements register.
    EXPECT_EQ(log.count("收到回调help"), 1);

    EXPECT_TRUE(o.click("MoreGameManager"));
    EXPECT_TRUE(o.click("PolicyManager"));
    EXPECT_EQ(log.count("host: MoreGame"), 1);
    EXPECT_EQ(log.count("host: Policy"), 1);

    // The first round answers no and must leave the host unasked; the second answers yes and sends
    // the request once. The log counts add up over both rounds.
    EXPECT_FALSE(o.shown("pop"));
    EXPECT_TRUE(o.click("ClearPackageData"));
    EXPECT_TRUE(o.shown("pop"));
    EXPECT_TRUE(o.click("no"));
    EXPECT_FALSE(o.shown("pop"));
    EXPECT_EQ(log.count("host: CleanPackageData"), 0);
    EXPECT_TRUE(o.click("ClearPackageData"));
    EXPECT_TRUE(o.click("yes"));
    EXPECT_FALSE(o.shown("pop"));
    EXPECT_EQ(log.count("host: CleanPackageData"), 1);
}

TEST(PublisherBridge, AnAnswerOfMinusOneHidesAndALaterActivationRegistersAgain) {
    engine::LogCapture log;
    Overlay o(simulated("-1"));
    for (const char* name : kElements) EXPECT_FALSE(o.shown(name)) << name;
    EXPECT_EQ(log.count("隐藏PolicyManager"), 1);
    EXPECT_EQ(log.count("收到回调-1"), 1);
    // Being hidden has left the object inactive, so activating it makes it register again. The
    // count of 2 includes the registration from the constructor, and the same answer hides it once
    // more.
    o.object("PolicyManager")->SetActive(true);
    o.tick(2);
    EXPECT_EQ(log.count("host: SetPolicy"), 2);
    EXPECT_FALSE(o.shown("PolicyManager"));
}
