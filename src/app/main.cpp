// opencourt: the game, and its headless tools.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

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

    // Ctrl-C and a session's end close the game in order, so the profile is written.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    GameApp app(cl);
    app.start();
    // Until the window exists the game runs headless: paced like a game when it runs for ever,
    // as fast as it can when a frame count bounds it.
    app.runHeadless(cl.frames, /*paced=*/!cl.frames.has_value(), &gStopRequested);
    app.shutdown();
    return 0;
}
