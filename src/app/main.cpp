// opencourt: the game, and its headless tools.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/simulate_command.h"
#include "app/window_runner.h"

namespace {
std::atomic<bool> gStopRequested{false};
void onStopSignal(int) { gStopRequested = true; }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine cl = parseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "opencourt: %s\n\n%s", cl.error.c_str(), usageText().c_str());
        return 2;
    }
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.version) {
        std::cout << "opencourt " OC_VERSION "\n";
        return 0;
    }
    if (cl.subcommand == "simulate") return runSimulateCommand(cl.subcommandArgs, std::cout);

    // Ctrl-C and a session's end close the game in order, so the profile is written.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    if (cl.screenshot && !cl.frames) {
        std::fprintf(stderr, "opencourt: --screenshot needs --frames N (the frame to save)\n");
        return 2;
    }

    if (cl.camera && !cl.playMatch) {
        std::fprintf(stderr, "opencourt: --camera chooses the view of --play-match; add --play-match\n");
        return 2;
    }

    GameApp app(cl);
    if (cl.playMatch)
        app.startMatch(cl.matchMode, cl.camera);
    else
        app.start();

    bool ranInWindow = false;
    if (!cl.headless) ranInWindow = runInWindow(app, {cl.fullscreen, cl.frames, cl.screenshot}, &gStopRequested);
    if (!ranInWindow) {
        if (cl.screenshot) {
            std::fprintf(stderr, "opencourt: no window could be opened, so no screenshot can be taken\n");
            return 1;
        }
        // Headless: paced like a game when it runs for ever, as fast as it can when a frame
        // count bounds it.
        app.runHeadless(cl.frames, /*paced=*/!cl.frames.has_value(), &gStopRequested);
    }
    app.shutdown();
    return 0;
}
