// Reading automation scripts: every command's arguments, and every kind of bad line reported
// with its line number before anything runs.
#include <gtest/gtest.h>

#include <fstream>

#include "app/script_parser.h"
#include "engine/storage/temp_dir.h"

namespace {

// Parses one line as a whole script and hands back its single command. The EXPECTs don't stop the
// test, so a line that fails to parse still reaches the return. The empty check there yields a
// default command instead of indexing an empty vector.
ScriptCommand only(const std::string& line) {
    const ScriptParseResult r = parseScript(line, "t.oc");
    EXPECT_TRUE(r.ok()) << line << " -> " << (r.errors.empty() ? "" : r.errors[0].message);
    EXPECT_EQ(r.script.commands.size(), 1u) << line;
    return r.script.commands.empty() ? ScriptCommand{} : r.script.commands[0];
}

}  // namespace

// Each row goes through only() and is compared field by field, so a value landing in the wrong
// field fails as well as a wrong value. Commands whose results live in stick, intValue or
// floatValue are checked after the table.
TEST(ScriptParse, EveryCommandReadsItsArguments) {
    using engine::Key;
    // The expected command. A field the command doesn't use must keep its default: empty strings,
    // Key::Count for no key, 0 frames.
    struct Case {
        const char* line;
        ScriptOp op;
        std::string target;
        std::string text;
        Key key;
        std::int64_t frames;
    };
    // Times are written in seconds but stored as frames at 60 a second: "wait 0.5" gives 30 and
    // "wait_for MainMenu 2.5" gives 150. Without a timeout wait_for gets 600 frames, which is 10
    // s. A key press lasts one frame, and "hold C 0" is raised to one too, while "wait 0" stays 0.
    // The log command keeps its words in target, not in text.
    const Case cases[] = {
        {"wait 0.5", ScriptOp::Wait, "", "", Key::Count, 30},
        {"wait 0.001", ScriptOp::Wait, "", "", Key::Count, 1},  // any wait lasts a frame
        {"wait 0", ScriptOp::Wait, "", "", Key::Count, 0},
        {"frames 7", ScriptOp::Frames, "", "", Key::Count, 7},
        {"wait_for HUD/PauseButton", ScriptOp::WaitFor, "HUD/PauseButton", "", Key::Count, 600},
        {"wait_for MainMenu 2.5", ScriptOp::WaitFor, "MainMenu", "", Key::Count, 150},
        {"click \"HUD/Pause Button\"", ScriptOp::Click, "HUD/Pause Button", "", Key::Count, 0},
        {"open SubMenus/MatchEndMenu_Quick", ScriptOp::Open, "SubMenus/MatchEndMenu_Quick", "", Key::Count, 0},
        {"key space", ScriptOp::Key, "", "", Key::Space, 1},
        {"key Enter", ScriptOp::Key, "", "", Key::Return, 1},
        {"hold Left 1", ScriptOp::Hold, "", "", Key::Left, 60},
        {"hold C 0", ScriptOp::Hold, "", "", Key::C, 1},
        {"check_label HUD/Title \"快速比赛 1\"", ScriptOp::CheckLabel, "HUD/Title", "快速比赛 1", Key::Count, 0},
        {"check_label Name \"say \\\"hi\\\" \\\\o/\"", ScriptOp::CheckLabel, "Name", "say \"hi\" \\o/", Key::Count, 0},
        {"set_string TeamName \"北京 队\"", ScriptOp::SetString, "TeamName", "北京 队", Key::Count, 0},
        {"check_string TeamName \"\"", ScriptOp::CheckString, "TeamName", "", Key::Count, 0},
        {"check_visible HUD", ScriptOp::CheckVisible, "HUD", "", Key::Count, 0},
        {"check_hidden PauseMenu   # not yet", ScriptOp::CheckHidden, "PauseMenu", "", Key::Count, 0},
        {"check_file saves/playerInfo.dat", ScriptOp::CheckFile, "saves/playerInfo.dat", "", Key::Count, 0},
        {"screenshot shots/menu.png", ScriptOp::Screenshot, "shots/menu.png", "", Key::Count, 0},
        {"log \"第一步 done\"", ScriptOp::Log, "第一步 done", "", Key::Count, 0},
        {"  quit  ", ScriptOp::Quit, "", "", Key::Count, 0},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = only(c.line);
        EXPECT_EQ(cmd.op, c.op) << c.line;
        EXPECT_EQ(cmd.target, c.target) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
        EXPECT_EQ(cmd.key, c.key) << c.line;
        EXPECT_EQ(cmd.frames, c.frames) << c.line;
        EXPECT_EQ(cmd.line, 1) << c.line;
    }

    // A leading plus sign is accepted. Both positions have exact float values, so the vectors can
    // be compared with ==; 2 s make 120 frames.
    const ScriptCommand stick = only("stick -1 +0.5 2");
    EXPECT_EQ(stick.stick, glm::vec2(-1.0f, 0.5f));
    EXPECT_EQ(stick.frames, 120);
    // The lowest 32-bit value must still be read; one past the highest, 2147483648, is refused in
    // the bad-line table.
    EXPECT_EQ(only("set_int COINS_KEY -2147483648").intValue, INT32_MIN);
    EXPECT_FLOAT_EQ(only("check_float Volume 0.25").floatValue, 0.25f);
}

TEST(ScriptParse, CommentsAndBlankLinesKeepTheLineNumbers) {
    const ScriptParseResult r =
        parseScript("# a script\n\n   \nwait 1\r\n  # indented comment\nkey Z # press it\n", "t.oc");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.commands[0].line, 4);
    EXPECT_EQ(r.script.commands[0].source, "wait 1");
    EXPECT_EQ(r.script.commands[1].line, 6);
    // A # inside quotes or inside a word is text.
    EXPECT_EQ(only("check_label Score \"#1\"").text, "#1");
    EXPECT_EQ(only("click Item#2").target, "Item#2");
}

// All the bad lines go into one script, which shows that the parser carries on after an error and
// collects one for each line.
TEST(ScriptParse, EveryBadLineIsReportedWithItsNumber) {
    // message is only a part of the expected text, matched with find(), so a row can leave out the
    // end of a long message such as the list of keys.
    struct Case {
        const char* line;
        const char* message;
    };
    // The order matters: row i must produce error i. The frame limit, 5184000, is 24 hours at 60
    // frames a second, so 5184001 is the first count refused. 9223372036854775807 still fits in 64
    // bits and must get the same message rather than wrap round.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "wait takes 1 argument, got 0 (usage: wait SECONDS)"},
        {"wait_for A 1 2", "wait_for takes 1 or 2 arguments, got 3"},
        {"quit now", "quit takes 0 arguments, got 1"},
        {"wait soon", "\"soon\" is not a number of seconds"},
        {"wait -1", "\"-1\" is not a number of seconds"},
        {"wait nan", "\"nan\" is not a number of seconds"},
        {"wait 1e9", "longer than a script may wait"},
        {"frames 1.5", "\"1.5\" is not a number of frames"},
        {"frames 5184001", "5184001 frames is longer than a script may wait (5184000)"},
        {"frames 9223372036854775807", "longer than a script may wait"},
        {"key Jump", "unknown key \"Jump\" (keys: Space, Z, X"},
        {"hold Z x", "\"x\" is not a number of seconds"},
        {"stick 1.5 0 1", "stick position \"1.5\" must be a number from -1 to 1"},
        {"set_int K 2147483648", "\"2147483648\" is not a whole number (32-bit)"},
        {"set_int K 3.0", "\"3.0\" is not a whole number"},
        {"set_float K inf", "\"inf\" is not a number"},
        {"check_label A \"open", "the quoted text is not closed"},
        {"check_label A \"x\"y", "a closing quote must be followed by a space"},
        {"check_label A ab\"c\"", "a quote inside a word"},
        {"check_file /etc/passwd", "must be a path inside the data directory"},
        {"check_file saves/../../x", "must be a path inside the data directory"},
        {"screenshot menu.jpg", "must end in .png"},
        {"log \"\xff\xfe\"", "not valid UTF-8"},
    };
    std::string text = "wait 1\n";  // a good line first: the numbers count every line
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    const ScriptParseResult r = parseScript(text, "bad.oc");
    // Stops the test if the counts differ, because the loop below indexes errors by row.
    ASSERT_EQ(r.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(r.errors[i].line, static_cast<int>(i) + 2) << cases[i].line;
        EXPECT_NE(r.errors[i].message.find(cases[i].message), std::string::npos)
            << cases[i].line << " -> " << r.errors[i].message;
    }
    EXPECT_EQ(formatScriptError("bad.oc", r.errors[0]), "bad.oc:2: unknown command \"jump\"");
}

TEST(ScriptParse, FilesThatCannotBeReadAreOneErrorWithoutALine) {
    engine::testing::TempDir dir;
    // A path that doesn't exist and one that is a directory must fail in the same way.
    for (const auto& path : {dir.path() / "missing.oc", dir.path()}) {
        const ScriptParseResult r = loadScript(path);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].line, 0);
        // rfind(prefix, 0) == 0 means "starts with": the message follows the path directly, with
        // no ":0" between them. fileName must therefore be set even when loading fails.
        EXPECT_EQ(formatScriptError(r.script.fileName, r.errors[0]).rfind(path.string() + ": cannot read", 0), 0u);
    }
    const auto file = dir.path() / "ok.oc";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // loadScript reads it.
    std::ofstream(file) << "wait 1\nquit\n";
    const ScriptParseResult r = loadScript(file);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.fileName, file.string());
}
