// opencourt: the game, and its headless tools.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/game_app.h"
#include "app/screen_opener.h"
#include "app/script_runner.h"
#include "app/simulate_command.h"
#include "app/window_runner.h"
#include "engine/core/world.h"
#include "engine/platform/freed_memory.h"

namespace {
std::atomic<bool> gStopRequested{false};
void onStopSignal(int) { gStopRequested = true; }
}  // namespace

int main(int argc, char** argv) {
    engine::returnLargeBlocksWhenFreed();
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine cl = parseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "opencourt: %s\n\n%s", cl.error.c_str(), usageText().c_str());
        return 2;
    }
    if (cl.subcommand == "simulate") return runSimulateCommand(cl.subcommandArgs, std::cout);
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.version) {
        std::cout << "opencourt " OC_VERSION "\n";
        return 0;
    }

    // Ctrl-C and a session's end close the game in order, so the profile is written.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    if (cl.screenshot && !cl.frames) {
        std::fprintf(stderr, "opencourt: --screenshot needs --frames N (the frame to save)\n");
        return 2;
    }

    if (cl.versus && cl.playMatch) {
        std::fprintf(stderr, "opencourt: --versus and --play-match each choose where to start; give one\n");
        return 2;
    }
    if (cl.camera && !cl.playMatch) {
        std::fprintf(stderr, "opencourt: --camera chooses the view of --play-match; add --play-match\n");
        return 2;
    }

    // A script is checked whole before the game starts.
    std::optional<Script> script;
    if (cl.script) {
        ScriptParseResult parsed = loadScript(*cl.script);
        for (const ScriptError& e : parsed.errors)
            std::fprintf(stderr, "%s\n", formatScriptError(parsed.script.fileName, e).c_str());
        if (!parsed.ok()) return 2;
        script = std::move(parsed.script);
    }

    // Nothing starts on a data directory that cannot keep the player's progress.
    const std::filesystem::path dataDir = resolveDataDir(cl.dataDir);
    if (const std::string why = prepareDataDir(dataDir); !why.empty()) {
        std::fprintf(stderr, "opencourt: the data directory %s cannot be used: %s\n", dataDir.c_str(), why.c_str());
        return 2;
    }

    GameApp app(cl);
    if (cl.openScreen && !app.world().hasResource(*cl.openScreen)) {
        std::fprintf(stderr, "opencourt: --open: there is no screen %s (such as Menus/PlayerLineUpMenu)\n",
                     cl.openScreen->c_str());
        return 2;
    }
    ScriptRunner* runner = nullptr;
    if (script) {
        ScriptEnvironment env{&app.store(), app.dataDir(), cl.shotsDir.value_or(app.dataDir())};
        runner = &app.world().addSystem(std::make_unique<ScriptRunner>(std::move(*script), std::move(env)));
    }
    // After the script's runner: the autopilot's stick and keys are the last word each frame.
    if (cl.autopilot) app.world().addSystem(std::make_unique<Autopilot>(app.seed() * 0x9E3779B97F4A7C15ULL + 1));
    if (cl.playMatch)
        app.startMatch(cl.matchMode, cl.camera);
    else if (cl.versus)
        app.openVersus(cl.matchMode);
    else
        app.start();
    if (cl.openScreen) openScreenWhenMenuIsUp(app.world(), *cl.openScreen);

    bool ranInWindow = false;
    if (!cl.headless) {
        WindowRunOptions options{cl.fullscreen,
                                 cl.windowWidth,
                                 cl.windowHeight,
                                 cl.drawEvery,
                                 cl.frames,
                                 cl.screenshot,
                                 /*fixedFrameTime=*/runner != nullptr};
        ranInWindow = runInWindow(app, options, &gStopRequested);
    }
    if (!ranInWindow) {
        if (cl.screenshot) {
            std::fprintf(stderr, "opencourt: no window could be opened, so no screenshot can be taken\n");
            return 1;
        }
        // Headless: paced like a game when it runs for ever, as fast as it can when a frame
        // count bounds it.
        // A script runs as fast as it can too: its frames are fixed 1/60 s whatever the clock.
        app.runHeadless(cl.frames, /*paced=*/!cl.frames && !runner, &gStopRequested);
    }
    app.shutdown();
    return runner ? runner->finish() : 0;
}
