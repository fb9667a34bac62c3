/*
 * Checks how the words on the command line become settings. parseCommandLine fills a CommandLine
 * or leaves a message in its error, and hands the words meant for simulate on to
 * parseSimulateArgs; parseWindowSize and resolveDataDir each settle a single value. Failures come
 * back as text or false, so the tests look at those before they read values that a failed parse
 * may leave empty. The data directory test changes the environment of the whole process and puts
 * it back at its end.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/simulate_options.h"

TEST(CommandLineParse, OptionsOfTheGame) {
    // Mixes both ways of giving a value, as the next word and after "=".
    const CommandLine cl =
        parseCommandLine({"--data-dir", "/tmp/x", "--seed=42", "--host=simulated", "--frames", "120", "--lang", "en"});
    // An ASSERT and not an EXPECT, because the lines below dereference optionals, which is
    // undefined when they are empty.
    ASSERT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(cl.dataDir->string(), "/tmp/x");
    EXPECT_EQ(*cl.seed, 42u);
    EXPECT_EQ(cl.host, "simulated");
    EXPECT_EQ(*cl.frames, 120);
    EXPECT_EQ(cl.lang, "en");
    EXPECT_EQ(parseCommandLine({}).host, "none");

    const CommandLine scripted = parseCommandLine({"--script", "tests/e2e/smoke.oc", "--shots=/tmp/shots"});
    ASSERT_TRUE(scripted.error.empty()) << scripted.error;
    EXPECT_EQ(scripted.script->string(), "tests/e2e/smoke.oc");
    EXPECT_EQ(scripted.shotsDir->string(), "/tmp/shots");

    const CommandLine versus = parseCommandLine({"--versus", "--autopilot", "--mode", "tournament"});
    ASSERT_TRUE(versus.error.empty()) << versus.error;
    EXPECT_TRUE(versus.versus);
    EXPECT_TRUE(versus.autopilot);
    // Choosing --versus does not also set playMatch.
    EXPECT_FALSE(versus.playMatch);
    EXPECT_EQ(versus.matchMode, "tournament");
}

TEST(CommandLineParse, BadWordsAreReportedNotGuessed) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message that has to appear in error; the rest of the wording is free to
        // change.
        const char* fragment;
    };
    // "12abc" has to be refused whole, where a reader that stops at the first letter would take
    // 12. The -1 after --frames begins with a single dash, so it counts as a value and fails as a
    // number, not as an option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "12abc"}, "--seed needs"},
        {{"--seed=-3"}, "--seed needs"},
        {{"--host=android"}, "--host takes"},
        {{"--host"}, "--host takes"},
        {{"--frames", "-1"}, "--frames needs"},
        {{"--data-dir="}, "--data-dir needs"},
        {{"--lang", "fr"}, "--lang takes"},
        {{"--script"}, "--script needs a script file"},
        {{"--script="}, "--script needs a script file"},
        {{"--shots"}, "--shots needs a directory"},
        // A value that looks like an option is not swallowed; it may be given after "=".
        {{"--data-dir", "--headless"},
         "--data-dir needs a value, and --headless is an option (a value that "
         "starts with -- is written --data-dir=VALUE)"},
        {{"--script", "--frames", "3"}, "--script needs a value, and --frames is an option"},
        {{"--seed", "--json", "simulate"}, "--seed needs a value, and --json is an option"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "10", "simulate"}, "--frames is an option of the game, not of simulate"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_NE(cl.error.find(c.fragment), std::string::npos) << c.args[0] << " -> " << cl.error;
    }
}

TEST(CommandLineParse, SimulateTakesTheRestOfTheWords) {
    // --matches is no error here: words after simulate are passed on unread.
    const CommandLine cl = parseCommandLine({"simulate", "--matches", "3", "--json"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(cl.subcommand, "simulate");
    EXPECT_EQ(cl.subcommandArgs, (std::vector<std::string>{"--matches", "3", "--json"}));
}

// As with `git -C dir status`: the options both take may stand before the word, and reach it.
TEST(CommandLineParse, CommonOptionsBeforeSimulateAreHandedToIt) {
    const CommandLine cl = parseCommandLine({"--seed", "3", "--data-dir=/tmp/d", "simulate", "--json"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(cl.subcommand, "simulate");
    // The earlier options come first, in their order and in the form they were typed, so
    // "--data-dir=/tmp/d" stays one word.
    EXPECT_EQ(cl.subcommandArgs, (std::vector<std::string>{"--seed", "3", "--data-dir=/tmp/d", "--json"}));

    std::string error;
    // Feeds the first parser's result to the second, so the form in which options are handed on
    // has to be one that simulate reads.
    const auto o = parseSimulateArgs(cl.subcommandArgs, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 3u);
    EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_TRUE(o->json);
    const auto after = parseSimulateArgs({"--data-dir", "/tmp/d", "--seed=9", "--help"}, error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(after->seed, 9u);
    EXPECT_TRUE(after->help);
    EXPECT_FALSE(parseSimulateArgs({"--data-dir", "--json"}, error));
    EXPECT_NE(error.find("--data-dir needs a directory (a value that starts with -- is written --data-dir=VALUE)"),
              std::string::npos)
        << error;
}

TEST(DataDirectory, CommandLineThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings, since the pointers from getenv may no longer hold once setenv has
    // changed the variables.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(resolveDataDir(std::filesystem::path("/given")).string(), "/given");
    EXPECT_EQ(resolveDataDir(std::nullopt).string(), "/xdg/opencourt");
    // A relative XDG_DATA_HOME is passed over and the path under HOME is used, the same as when
    // the variable is not set.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(resolveDataDir(std::nullopt).string(), "/home/p/.local/share/opencourt");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(resolveDataDir(std::nullopt).string(), "/home/p/.local/share/opencourt");
    // Needs no else: the variable was unset just above, so if it was missing at the start it is
    // missing again. HOME still has the test's value and does need one.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(CommandLine, WindowSizeIsReadAsWidthByHeightWithinLimits) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Both sides may run from 64 to 8192 with the ends included, and one bad side refuses the
    // pair: 63x100 fails on its width, 100x9000 on its height. The separator has to be a small x.
    const Case cases[] = {
        {"1280x720", true, 1280, 720},   {"480x270", true, 480, 270}, {"64x64", true, 64, 64},
        {"8192x8192", true, 8192, 8192}, {"63x100", false, 0, 0},     {"100x9000", false, 0, 0},
        {"1280", false, 0, 0},           {"x720", false, 0, 0},       {"1280x", false, 0, 0},
        {"-640x480", false, 0, 0},       {"640X480", false, 0, 0},    {"640x480x2", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Set to zero for each case, so that a value written by a refused parse would show.
        int w = 0, h = 0;
        EXPECT_EQ(parseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        } else {
            // For "1280x" this catches a parser that stores the width before it finds the height
            // missing.
            EXPECT_EQ(w, 0) << c.text << ": sizes left alone";
        }
    }
    const CommandLine cl = parseCommandLine({"--window-size", "640x360"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_EQ(cl.windowWidth, 640);
    EXPECT_EQ(cl.windowHeight, 360);
    EXPECT_FALSE(parseCommandLine({"--window-size=big"}).error.empty());
}
