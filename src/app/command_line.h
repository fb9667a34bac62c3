#pragma once
// The program's command line: options of the game itself, or a sub-command and its words.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    int windowWidth = 1280;  // --window-size WxH
    int windowHeight = 720;
    int drawEvery = 1;  // --draw-every N: draw one frame in N (automation)
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::string host = "none";                        // "none" or "simulated"
    std::optional<std::string> lang;                  // "cn" or "en"; unset: the stored choice
    std::optional<std::int64_t> frames;               // stop after this many frames
    bool headless = false;                            // no window even where one could open
    bool playMatch = false;                           // straight into a match, skipping the menus
    bool autopilot = false;                           // the autopilot holds the human team's controls
    bool versus = false;                              // straight onto the pre-match screen, skipping the menus
    std::string matchMode = "quick";                  // with --play-match or --versus: quick or tournament
    std::optional<std::string> openScreen;            // a screen resource to open over the menu scene
    std::optional<std::filesystem::path> screenshot;  // save the last frame as a PNG
    std::optional<std::string> camera;                // normal, low or behind
    std::optional<std::filesystem::path> script;      // an automation script to run
    std::optional<std::filesystem::path> shotsDir;    // where the script's screenshots go

    std::string subcommand;  // "simulate", or empty for the game
    // Its words: those after its name, after the common options (--seed, --data-dir, --help)
    // given before it, as they were written ("opencourt --seed 3 simulate --json").
    std::vector<std::string> subcommandArgs;

    std::string error;  // set when the words make no sense; the program then exits with 2
};

// "1280x720" into its two sizes (each 64..8192); false, leaving them alone, otherwise.
bool parseWindowSize(const std::string& text, int& width, int& height);
CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
