#pragma once
// The words of `opencourt simulate` (the match player itself is simulate_command.h):
//
//   opencourt simulate [--mode quick|tournament|knockout|worldcup] [--matches N] [--seed S]
//                      [--strength 0..13] [--json]
//
// quick: one report a match; tournament, knockout, worldcup: N whole competitions, one report each.
//
// Options that take a value accept "--name value" and "--name=value"; a value that starts with
// "--" must be written "--name=value" (so a forgotten value never swallows the next option).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

struct SimulateOptions {
    std::string mode = "quick";  // "quick", "tournament", "knockout" or "worldcup"
    int matches = 1;
    std::uint64_t seed = 1;
    std::optional<int> strength;  // row of the opponent-strength table; 8 when not given
    // Not on the command line: the opponent a competition chose (else the quick-match draw's).
    std::optional<std::string> opponent;
    bool json = false;
    bool help = false;
    // Taken as the game takes it, so a command line can give it before or after "simulate"; the
    // matches play on a fresh in-memory profile and write nothing there.
    std::optional<std::filesystem::path> dataDir;
    // Not on the command line: the game-time setting 1..5 (tests shorten matches with 1) and
    // whether to keep the trace of events below.
    int timeSetting = 3;
    bool trace = false;
    // Frames after which an unfinished match is given up (60 minutes of game time).
    std::int64_t frameLimit = 60LL * 60 * 60;
    // Called after every frame (tests and diagnostics look at the world there).
    std::function<void(engine::World&, std::int64_t frame)> onFrame;
};

// Parses the words after "simulate". nullopt with a message in `error` for bad words.
std::optional<SimulateOptions> parseSimulateArgs(const std::vector<std::string>& args, std::string& error);
std::string simulateUsageText();
