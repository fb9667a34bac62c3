// The program's start-up path, run headless exactly as main() runs it.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/host_bridge.h"
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "profile/game_context.h"

namespace {
CommandLine optionsFor(const std::filesystem::path& dir, const std::string& host = "none") {
    CommandLine cl;
    cl.dataDir = dir;
    cl.seed = 5;
    cl.host = host;
    return cl;
}

struct RewardCatcher : engine::Component {
    int rewards = 0;
    void Awake() override {
        onMessage("Video_CallBack", [this](const engine::MessageArg&) { ++rewards; });
    }
};
}  // namespace

TEST(GameStartUp, SplashThenMainMenuThroughTheRealSceneFlow) {
    engine::testing::TempDir dir;
    engine::LogCapture log;
    GameApp app(optionsFor(dir.path()));
    app.start();
    app.runHeadless(60, false);  // 1 s: still on the splash
    EXPECT_EQ(app.world().activeSceneName(), "Splash");
    app.runHeadless(80, false);  // past 2 s
    EXPECT_EQ(app.world().activeSceneName(), "MainMenuScene");
    EXPECT_TRUE(log.contains("MenuManager: opening Menus/MainMenu"));
    EXPECT_NE(app.world().find("MainMenu"), nullptr);
}

TEST(GameStartUp, StoredValuesSurviveARestartAndExitWritesWhatIsPending) {
    engine::testing::TempDir dir;
    {
        GameApp app(optionsFor(dir.path()));
        GameContext& ctx = app.context();
        ctx.constants.updateCoins(345);  // saved at the end of the frame
        app.frame(1.0f / 60.0f);
        ctx.constants.setMyUniformTexture(9);  // not saved: written at the orderly exit
        {
            // A second reader sees the flushed balance before the game has ended.
            engine::SettingsStore peek(dir.path());
            EXPECT_EQ(peek.getInt("COINS_KEY", 200), 345);
            EXPECT_EQ(peek.getInt("MyUniform", 1), 1);
        }
    }
    GameApp again(optionsFor(dir.path()));
    EXPECT_EQ(again.context().constants.getCoins(), 345);
    EXPECT_EQ(again.context().constants.getMyUniform(), 9);
}

TEST(GameStartUp, DamagedProfileStartsFromTheLastGoodCopy) {
    engine::testing::TempDir dir;
    {
        GameApp app(optionsFor(dir.path()));
        app.context().constants.updateCoins(500);
        app.frame(1.0f / 60.0f);
        app.context().constants.updateCoins(610);  // the earlier file is now the backup
    }
    const auto file = dir.path() / "settings.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    engine::LogCapture log;
    GameApp app(optionsFor(dir.path()));
    EXPECT_EQ(app.context().constants.getCoins(), 500) << "the backup holds the previous save";
    EXPECT_EQ(log.count("damaged"), 1);
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        keptAside |= e.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(keptAside);
}

TEST(GameStartUp, HostCallsFailQuietlyWithoutAHostAndAreAnsweredBySimulatedOne) {
    for (const std::string host : {"none", "simulated"}) {
        engine::testing::TempDir dir;
        GameApp app(optionsFor(dir.path(), host));
        auto& catcher = app.world().createObject("ADManager").addComponent<RewardCatcher>();
        HostBridge* bridge = app.world().service<HostBridge>();
        ASSERT_NE(bridge, nullptr);
        const bool accepted = bridge->callHost("AddMoneyVideo");
        app.runHeadless(90, false);  // 1.5 s
        EXPECT_EQ(accepted, host == "simulated") << host;
        EXPECT_EQ(catcher.rewards, host == "simulated" ? 1 : 0) << host;
    }
}
