// Automation scripts run inside a world's frame loop: what each command does to the game, how
// many frames it takes, and how a failure names its line and stops the run.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_collider.h"
#include "match/rules/sphere.h"

namespace {

using engine::Key;

constexpr float kFrame = 1.0f / kScriptFramesPerSecond;

// Writes down, frame by frame, what the game reads from the hands.
struct InputProbe : engine::Component {
    struct Seen {
        bool zDown = false, zUp = false, zHeld = false, rightHeld = false;
        glm::vec2 axes{0.0f};
    };
    std::vector<Seen> frames;  // one per Update, from the first frame
    void Update() override {
        const auto* in = world().system<engine::InputState>();
        frames.push_back({in->getKeyDown(Key::Z),
                          in->getKeyUp(Key::Z),
                          in->getKey(Key::Z),
                          in->getKey(Key::Right),
                          {in->getAxis("Horizontal"), in->getAxis("Vertical")}});
    }
    // Frames (from 1) on which `pick` held.
    template <class F>
    std::vector<int> when(F pick) const {
        std::vector<int> out;
        for (size_t i = 0; i < frames.size(); ++i)
            if (pick(frames[i])) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
};

// Puts an object called "Late" in the scene on its 20th frame.
struct LateSpawner : engine::Component {
    int frames = 0;
    void Update() override {
        if (++frames == 20) world().createObject("Late");
    }
};

// A small menu: a title in Chinese, a button that counts its clicks, one that is locked, an
// inactive panel and an object nobody can click.
class ScriptWorld {
public:
    ScriptWorld() {
        world.addSystem(std::make_unique<engine::InputState>());
        engine::GameObject& hud = world.createObject("HUD");
        world.createObject("Title", &hud.transform()).addComponent<engine::Label>().text = "快速比赛";
        button("PlayButton").bind("OnPlay", [this] { ++clicks; });
        button("LockedButton").isEnabled = false;
        world.createObject("Hidden").SetActive(false);
        world.createObject("Bare");
        probe = &world.createObject("Probe").addComponent<InputProbe>();
        world.createObject("Spawner").addComponent<LateSpawner>();
        store.setInt("COINS", 7);
    }

    // Runs `text` as the file "t.oc" until it asks to quit or `maxFrames` have run; the exit code.
    int run(const std::string& text, int maxFrames = 2000) {
        ScriptParseResult parsed = parseScript(text, "t.oc");
        EXPECT_TRUE(parsed.ok()) << formatScriptError("t.oc", parsed.errors.at(0));
        runner = &world.addSystem(std::make_unique<ScriptRunner>(
            std::move(parsed.script), ScriptEnvironment{&store, dataDir.path(), dataDir.path() / "shots"}));
        for (ticks = 0; ticks < maxFrames && !world.quitRequested(); ++ticks) world.tick(kFrame);
        return runner->finish();
    }

    engine::World world{3};
    engine::SettingsStore store;  // in memory
    engine::testing::TempDir dataDir;
    InputProbe* probe = nullptr;
    ScriptRunner* runner = nullptr;
    int clicks = 0;
    int ticks = 0;

private:
    engine::Button& button(const std::string& name) {
        engine::GameObject& o = world.createObject(name);
        o.addComponent<engine::UiCollider>();
        return o.addComponent<engine::Button>();
    }
};

}  // namespace

TEST(ScriptRun, CommandsReachTheGameAndTheScriptPasses) {
    ScriptWorld s;
    std::ofstream(s.dataDir.path() / "settings.dat") << "x";
    engine::LogCapture log;
    const int code = s.run(
        "click PlayButton\n"
        "click PlayButton\n"
        "check_label HUD/Title \"快速比赛\"\n"
        "set_int COINS 345\n"
        "check_int COINS 345\n"
        "set_string TeamName \"北京 队\"\n"
        "check_string TeamName \"北京 队\"\n"
        "set_float Volume 0.3\n"
        "check_float Volume 0.3\n"
        "check_visible HUD/Title\n"
        "check_hidden Hidden\n"
        "check_hidden Late\n"
        "wait_for Late 1\n"
        "check_file settings.dat\n"
        "log \"全部 done\"\n");
    EXPECT_EQ(code, 0) << s.runner->failure();
    EXPECT_EQ(s.runner->status(), ScriptRunner::Status::Passed);
    EXPECT_EQ(s.clicks, 2);
    EXPECT_EQ(s.store.getInt("COINS"), 345);
    EXPECT_EQ(s.store.getString("TeamName"), "北京 队");
    EXPECT_FLOAT_EQ(s.store.getFloat("Volume"), 0.3f);
    EXPECT_TRUE(s.world.quitRequested());
    // Each command is a log line as it starts; a log command says its text.
    EXPECT_TRUE(log.contains("script t.oc:1: click PlayButton"));
    EXPECT_TRUE(log.contains("script t.oc:13: wait_for Late 1"));
    EXPECT_TRUE(log.contains("script t.oc:15: 全部 done"));
    EXPECT_TRUE(log.contains("script t.oc: passed"));
}

TEST(ScriptRun, AFailureNamesItsLineAndStopsTheScript) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"click Nowhere", "cannot click: there is no object at \"Nowhere\""},
        {"click Hidden", "cannot click: \"Hidden\" is inactive"},
        {"click LockedButton", "the Button on \"LockedButton\" is disabled"},
        {"click Bare", "\"Bare\" cannot be clicked: it has no enabled UiCollider"},
        {"wait_for Never 0.5", "\"Never\" did not appear within 0.5 s (there is no object at \"Never\")"},
        {"wait_for Hidden 0", "\"Hidden\" did not appear within 0 s (\"Hidden\" is inactive)"},
        {"check_label HUD/Title \"锦标赛\"", "the label \"HUD/Title\" reads \"快速比赛\", expected \"锦标赛\""},
        {"check_label Bare \"x\"", "\"Bare\" has no Label"},
        {"check_label HUD/Nothing \"x\"", "no label to read: there is no object at \"HUD/Nothing\""},
        {"check_int COINS 5", "the key \"COINS\" is 7, expected 5"},
        {"check_int Missing 1", "the key \"Missing\" is not stored"},
        {"check_string COINS \"7\"", "the key \"COINS\" holds an int, not a string"},
        {"check_visible Hidden", "\"Hidden\" is inactive"},
        {"check_hidden HUD", "\"HUD\" is active"},
        {"check_file nothing.dat", "there is no file "},
        {"screenshot a.png", "a screenshot needs a window and this run has none"},
        {"open Menus/Nowhere", "there is no resource \"Menus/Nowhere\""},
    };
    for (const Case& c : cases) {
        ScriptWorld s;
        engine::LogCapture log;
        const int code = s.run("wait 0.1\n" + c.line + "\nset_int AFTER 1\n");
        EXPECT_EQ(code, 1) << c.line;
        EXPECT_EQ(s.runner->status(), ScriptRunner::Status::Failed) << c.line;
        const std::string expected = "t.oc:2: check failed: " + c.message;
        EXPECT_EQ(s.runner->failure().rfind(expected, 0), 0u) << c.line << "\n  got: " << s.runner->failure();
        EXPECT_TRUE(log.contains(expected)) << c.line;
        EXPECT_FALSE(s.store.hasKey("AFTER")) << c.line << ": the script went on after the failure";
        EXPECT_TRUE(s.world.quitRequested()) << c.line;
    }
}

TEST(ScriptRun, WaitForGivesUpExactlyAtItsTimeout) {
    ScriptWorld s;
    EXPECT_EQ(s.run("wait_for Never 0.5\n"), 1);
    EXPECT_EQ(s.ticks, 31) << "30 frames of waiting, then the check that fails";

    ScriptWorld late;
    EXPECT_EQ(late.run("wait_for Late 1\nquit\n"), 0) << late.runner->failure();
    EXPECT_EQ(late.ticks, 21) << "seen at the start of the frame after the one that made it";
}

TEST(ScriptRun, KeysStickAndWaitsTakeTheirFramesExactly) {
    ScriptWorld s;
    ASSERT_EQ(s.run("frames 5\nkey Z\nhold Right 0.5\nstick 0.5 -1 0.1\n"), 0) << s.runner->failure();
    const InputProbe& p = *s.probe;
    using Seen = InputProbe::Seen;
    // Five frames pass, then Z goes down on the 6th and up on the 7th.
    EXPECT_EQ(p.when([](const Seen& f) { return f.zDown; }), std::vector<int>{6});
    EXPECT_EQ(p.when([](const Seen& f) { return f.zHeld; }), std::vector<int>{6});
    EXPECT_EQ(p.when([](const Seen& f) { return f.zUp; }), std::vector<int>{7});
    // Right is held for 30 frames (8..37) and moves the axis as a keyboard does; 38 releases it.
    const std::vector<int> right = p.when([](const Seen& f) { return f.rightHeld; });
    ASSERT_EQ(right.size(), 30u);
    EXPECT_EQ(right.front(), 8);
    EXPECT_EQ(p.when([](const Seen& f) { return f.axes == glm::vec2(1.0f, 0.0f); }), right);
    EXPECT_EQ(p.frames.at(37).axes, glm::vec2(0.0f)) << "frame 38: let go";
    // The stick holds 6 frames (39..44), then gives the axes back.
    EXPECT_EQ(p.when([](const Seen& f) { return f.axes == glm::vec2(0.5f, -1.0f); }),
              (std::vector<int>{39, 40, 41, 42, 43, 44}));
    EXPECT_EQ(p.frames.back().axes, glm::vec2(0.0f));
    EXPECT_EQ(s.ticks, 46) << "the release frame of the stick, then the end";
}

TEST(ScriptRun, AGameThatStopsBeforeTheEndFailsTheScript) {
    ScriptWorld s;
    EXPECT_EQ(s.run("set_int A 1\nwait 10\nset_int B 2\n", /*maxFrames=*/30), 1);
    EXPECT_EQ(s.runner->failure(), "t.oc:2: check failed: the game stopped before the script's end");

    // A last click that closes the game has done its part: that run passed.
    ScriptWorld quitting;
    quitting.world.find("PlayButton")->getComponent<engine::Button>()->bind("Quit", [&] {
        quitting.world.requestQuit();
    });
    EXPECT_EQ(quitting.run("click PlayButton\n"), 0) << quitting.runner->failure();
}

// The whole game, headless, with a script at the controls of a match: the same seed with and
// without the stick, so that only the stick can make the difference.
std::vector<glm::vec3> humanTeamAfter(const std::string& script, std::int64_t frames) {
    engine::testing::TempDir dir;
    CommandLine cl;
    cl.dataDir = dir.path();
    cl.seed = 4;
    GameApp app(cl);
    ScriptParseResult parsed = parseScript(script, "match.oc");
    EXPECT_TRUE(parsed.ok());
    app.world().addSystem(std::make_unique<ScriptRunner>(std::move(parsed.script),
                                                         ScriptEnvironment{&app.store(), dir.path(), dir.path()}));
    app.startMatch("quick");
    app.runHeadless(frames, false);
    std::vector<glm::vec3> at;
    for (engine::GameObject* p : app.world().findGameObjectsWithTag("PlayerTeam"))
        at.push_back(p->transform().position());
    return at;
}

TEST(ScriptRun, TheStickMovesTheHumansPlayerInARealMatch) {
    const auto still = humanTeamAfter("wait 3\n", 120);
    const auto steered = humanTeamAfter("wait 0.5\nstick 1 0 1.5\n", 120);
    ASSERT_FALSE(still.empty());
    ASSERT_EQ(still.size(), steered.size());
    float furthest = 0.0f;
    for (size_t i = 0; i < still.size(); ++i) furthest = std::max(furthest, glm::length(steered[i] - still[i]));
    EXPECT_GT(furthest, 1.0f) << "1.5 s of a full stick takes the controlled player metres away";
}

TEST(ScriptRun, OpenInstantiatesAScreenResource) {
    ScriptWorld s;
    s.world.registerResource("SubMenus/Result",
                             [](engine::World& w) -> engine::GameObject& { return w.createObject("Result"); });
    EXPECT_EQ(s.run("open SubMenus/Result\nwait_for Result 0.1\n"), 0);
    EXPECT_NE(s.world.find("Result"), nullptr);
}
