#pragma once
// Automation scripts (`opencourt --script FILE`): the end-to-end tests drive the whole game with
// them, through the real frame loop, at a fixed 1/60 s a frame.
//
// One command a line; arguments are separated by spaces; a word in double quotes may hold spaces
// (and \" or \\); `#` at the start of a word starts a comment up to the end of the line. Texts are
// UTF-8, so Chinese labels are written as they are. Object paths are what World::find takes:
// a name ("MainMenu") or a path from a root object ("HUD/PauseButton"). Seconds become frames
// (60 a second, rounded up).
//
//   wait SECONDS                 let the game run
//   frames N                     let the game run N frames (at most a day's worth, as wait)
//   wait_for PATH [TIMEOUT_S]    until an active object is at PATH (fails after TIMEOUT_S, default 10)
//   click PATH                   click the object as a person would (it must be active, have an
//                                enabled UiCollider and no disabled Button); one frame passes
//   open RESOURCE_PATH           instantiate a screen resource ("SubMenus/MatchEndMenu_Quick") as
//                                the screen that opens it would; fails on an unknown path
//   key KEY                      press this frame, release the next
//   hold KEY SECONDS             keep the key down, then release it (arrows and WASD move the
//                                "Horizontal" / "Vertical" axes as the keyboard does)
//   stick X Y SECONDS            hold the on-screen stick at X, Y (-1..1), then let go
//   set_int KEY V                store a value (to prepare a profile)
//   set_float KEY V
//   set_string KEY "V"
//   check_int KEY V              the stored value is V (a key never stored fails)
//   check_float KEY V
//   check_string KEY "V"
//   check_label PATH "TEXT"      the Label (or 3D text) at PATH reads exactly TEXT
//   check_visible PATH           an active object is at PATH
//   check_hidden PATH            no active object is at PATH
//   check_file RELATIVE_PATH     the file exists in the data directory
//   screenshot FILE.png          this frame's picture, as a PNG (relative to --shots DIR, default
//                                the data directory); the next line runs a frame later; needs a
//                                window (an offscreen one will do)
//   log "TEXT"                   a line in the log
//   quit                         stop here (as reaching the end does): an orderly exit, code 0
//
// Keys: Space, Z, X, C, P, W, A, S, D, Left, Right, Up, Down, Escape, Return (Enter), Tab,
// Backspace, F11, F12, 0..9 (any case).
//
// The whole file is checked before anything runs: a bad line is reported as "FILE:LINE: message"
// and the program exits with 2. A failed check or a timeout stops the run with
// "FILE:LINE: check failed: ..." and exit code 1.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input_state.h"

inline constexpr int kScriptFramesPerSecond = 60;

enum class ScriptOp {
    Wait,    // seconds, turned into frames
    Frames,  // exactly that many frames
    WaitFor,
    Click,
    Open,
    Key,
    Hold,
    Stick,
    SetInt,
    SetFloat,
    SetString,
    CheckInt,
    CheckFloat,
    CheckString,
    CheckLabel,
    CheckVisible,
    CheckHidden,
    CheckFile,
    Screenshot,
    Log,
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;
    std::string source;  // the line as written, for the log
    std::string target;  // object path, stored key, file or log text
    std::string text;    // expected label text, string value
    engine::Key key = engine::Key::Count;
    std::int64_t frames = 0;  // duration or timeout
    glm::vec2 stick{0.0f};
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::string fileName;  // as given, for messages
    std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
    Script script;
    std::vector<ScriptError> errors;  // every bad line, in order; the script runs only without any
    bool ok() const { return errors.empty(); }
};

ScriptParseResult parseScript(std::string_view text, std::string fileName);
// Reads and parses the file; an unreadable file is one error at line 0.
ScriptParseResult loadScript(const std::filesystem::path& file);
// "FILE:LINE: message" ("FILE: message" for line 0).
std::string formatScriptError(const std::string& fileName, const ScriptError& error);

// The words of one line: quoted words unquoted, the comment dropped. False (with `error`) for an
// unclosed quote or a quote inside a word.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);
