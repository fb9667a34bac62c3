// The program's start-up path, run headless exactly as main() runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "ads/host_bridge.h"
#include "app/game_app.h"
#include "app/screen_opener.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/file_system_ops.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/label.h"
#include "menus/dialogs/toast_dialog.h"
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

namespace {

// The real file system, counting the writes that land on each file (a rename over it).
class WriteCounter : public engine::PosixFileSystemOps {
public:
    engine::FsStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (to.extension() != ".bak") ++writes[to.filename().string()];
        return PosixFileSystemOps::rename(from, to);
    }
    std::map<std::string, int> writes;
};

std::string toastText(engine::World& world) {
    engine::GameObject* toast = world.find("Toast");
    auto* manager = toast ? toast->getComponent<ToastDialogManager>() : nullptr;
    engine::Label* label = manager ? manager->messageLabel.get() : nullptr;
    return label ? label->text : "";
}

}  // namespace

// Opening the line-up asks for dozens of saves; each file is written at most once a frame.
TEST(GameStartUp, SavesAskedForInAFrameLandAsOneWritePerFile) {
    engine::testing::TempDir dir;
    GameApp app(optionsFor(dir.path()));
    auto counter = std::make_shared<WriteCounter>();
    app.store().setFileSystemOps(counter);
    app.context().fileOps = counter.get();
    openScreenWhenMenuIsUp(app.world(), "Menus/PlayerLineUpMenu");
    app.start();
    std::map<std::string, int> total;
    int framesThatWrote = 0;
    for (int frame = 0; frame < 240; ++frame) {
        counter->writes.clear();
        app.frame(1.0f / 60.0f);
        for (const auto& [file, n] : counter->writes) {
            EXPECT_EQ(n, 1) << file << " in frame " << frame;  // never more than one a frame
            total[file] += n;
        }
        framesThatWrote += counter->writes.empty() ? 0 : 1;
    }
    ASSERT_NE(app.world().find("PlayerLineUpMenu"), nullptr);
    std::printf("writes while the line-up opened: settings.dat %d, PlayerListInfo.dat %d, in %d frames\n",
                total["settings.dat"], total["PlayerListInfo.dat"], framesThatWrote);
    EXPECT_GE(total["PlayerListInfo.dat"], 1);
    EXPECT_LE(total["settings.dat"], 4);
    EXPECT_LE(total["PlayerListInfo.dat"], 2);
    // Nothing is left pending: what the screen stored is on disk.
    engine::LogCapture quiet;
    EXPECT_EQ(engine::SettingsStore(dir.path()).values(), app.store().values());
    app.context().fileOps = nullptr;
}

// Both copies of the profile damaged: the player is told on screen, and the log file keeps why.
TEST(GameStartUp, ProfileStartedAfreshIsToldOnScreenAndInTheLogFile) {
    engine::testing::TempDir dir;
    engine::testing::writeBytes(dir.path() / "settings.dat", {'j', 'u', 'n', 'k'});
    engine::testing::writeBytes(dir.path() / "settings.dat.bak", {'O', 'C', 'S', 'T', 1, 0});
    GameApp app(optionsFor(dir.path()));
    app.start();
    app.runHeadless(150, false);  // the splash, then the main menu
    ASSERT_EQ(app.world().activeSceneName(), "MainMenuScene");
    EXPECT_EQ(toastText(app.world()), "存档无法读取，已重新开始");
    std::ifstream log(dir.path() / "opencourt.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("error: The profile could not be read and was started afresh"), std::string::npos) << text;
    EXPECT_NE(text.find("settings.dat is damaged (not a settings file)"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.dat.damaged-1"));
}

// The data directory taken away while the game runs: progress cannot be saved, and the player
// reads so on screen (once), instead of playing on as if it were.
TEST(GameStartUp, DataDirectoryLostMidRunIsToldOnScreen) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    GameApp app(optionsFor(data));
    app.start();
    app.runHeadless(150, false);
    ASSERT_EQ(app.world().activeSceneName(), "MainMenuScene");
    std::filesystem::remove_all(data);
    engine::testing::writeBytes(data, {1});  // a file where the directory was
    engine::LogCapture log;
    app.context().constants.updateCoins(999);
    app.frame(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("Progress is not being saved"));
    app.frame(1.0f / 60.0f);  // the toast is built in the frame after it was opened
    EXPECT_EQ(toastText(app.world()), "无法保存进度");
    app.context().constants.updateCoins(998);
    app.frame(1.0f / 60.0f);
    EXPECT_EQ(log.count("Progress is not being saved"), 1);
}
