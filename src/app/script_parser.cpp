/*
 * Turns script text into a list of typed commands, collecting an error for each bad line instead
 * of stopping at the first. loadScript reads the file and hands its bytes to parseScript, which
 * cuts them into lines, splits each with splitScriptLine, looks up the first word in kCommands,
 * checks the argument count and lets fillArguments convert the words. A command joins the script
 * only when all of these steps succeed. splitScriptLine and fillArguments report failure by
 * returning false with the reason in `error`, and parseScript adds the line number.
 */
#include "app/script_parser.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/parse_number.h"
#include "engine/input/key_names.h"
#include "engine/text/utf8.h"

namespace {

// The longest wait a script may ask for; longer is surely a typo (and would overflow frames).
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
constexpr double kDefaultWaitForSeconds = 10.0;
// 86,400 seconds at 60 frames each, so 5,184,000 frames.
constexpr std::int64_t kMaxFrames = static_cast<std::int64_t>(kMaxSeconds) * kScriptFramesPerSecond;

// One row of the command table. A new command needs a row here, an enumerator in ScriptOp, a case
// in fillArguments and its handling in ScriptRunner. The argument limits are what lets
// fillArguments index its words without checking.
struct CommandShape {
    std::string_view name;
    ScriptOp op;
    size_t minArgs;
    size_t maxArgs;
    std::string_view usage;
};

constexpr std::array<CommandShape, 21> kCommands{{
    {"wait", ScriptOp::Wait, 1, 1, "wait SECONDS"},
    {"frames", ScriptOp::Frames, 1, 1, "frames N"},
    {"wait_for", ScriptOp::WaitFor, 1, 2, "wait_for PATH [TIMEOUT_S]"},
    {"click", ScriptOp::Click, 1, 1, "click PATH"},
    {"open", ScriptOp::Open, 1, 1, "open RESOURCE_PATH"},
    {"key", ScriptOp::Key, 1, 1, "key KEY"},
    {"hold", ScriptOp::Hold, 2, 2, "hold KEY SECONDS"},
    {"stick", ScriptOp::Stick, 3, 3, "stick X Y SECONDS"},
    {"set_int", ScriptOp::SetInt, 2, 2, "set_int KEY V"},
    {"set_float", ScriptOp::SetFloat, 2, 2, "set_float KEY V"},
    {"set_string", ScriptOp::SetString, 2, 2, "set_string KEY \"V\""},
    {"check_int", ScriptOp::CheckInt, 2, 2, "check_int KEY V"},
    {"check_float", ScriptOp::CheckFloat, 2, 2, "check_float KEY V"},
    {"check_string", ScriptOp::CheckString, 2, 2, "check_string KEY \"V\""},
    {"check_label", ScriptOp::CheckLabel, 2, 2, "check_label PATH \"TEXT\""},
    {"check_visible", ScriptOp::CheckVisible, 1, 1, "check_visible PATH"},
    {"check_hidden", ScriptOp::CheckHidden, 1, 1, "check_hidden PATH"},
    {"check_file", ScriptOp::CheckFile, 1, 1, "check_file RELATIVE_PATH"},
    {"screenshot", ScriptOp::Screenshot, 1, 1, "screenshot FILE.png"},
    {"log", ScriptOp::Log, 1, 1, "log \"TEXT\""},
    {"quit", ScriptOp::Quit, 0, 0, "quit"},
}};

// The match is exact, so "Wait" is unknown. The pointer goes into the constant table and stays
// valid; null means no such command.
const CommandShape* shapeOf(std::string_view name) {
    for (const CommandShape& s : kCommands) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// A finite number, `+` allowed in front as people write it.
bool parseReal(const std::string& word, double& out) {
    // std::from_chars takes no leading plus, so one is cut off first: "+0.5" is read as "0.5".
    const std::string w = !word.empty() && word[0] == '+' ? word.substr(1) : word;
    // std::from_chars also reads "inf" and "nan" as numbers; isfinite turns them away, so the
    // callers' range checks never meet a NaN.
    return parseWholeWord(w, out) && std::isfinite(out);
}

// Converts seconds into frames: 1.5 gives 90, and 0.01 gives 0.6, rounded up to 1. Zero stays 0
// frames, so a caller that needs a frame must raise it. The tiny amount taken off before rounding
// keeps a product left a hair above a whole number from costing an extra frame.
bool parseSeconds(const std::string& word, std::int64_t& frames, std::string& error) {
    double seconds = 0;
    if (!parseReal(word, seconds) || seconds < 0) {
        error = "\"" + word + "\" is not a number of seconds";
        return false;
    }
    if (seconds > kMaxSeconds) {
        error = word + " seconds is longer than a script may wait (" + std::to_string(int(kMaxSeconds)) + ")";
        return false;
    }
    // Rounded up, so that any time asked for lasts at least a frame.
    frames = static_cast<std::int64_t>(std::ceil(seconds * kScriptFramesPerSecond - 1e-9));
    return true;
}

bool parseKey(const std::string& word, engine::Key& key, std::string& error) {
    if (auto k = engine::keyFromName(word)) {
        key = *k;
        return true;
    }
    error = "unknown key \"" + word + "\" (keys: " + engine::keyNameList() + ")";
    return false;
}

bool parseAxis(const std::string& word, float& value, std::string& error) {
    double v = 0;
    if (!parseReal(word, v) || v < -1.0 || v > 1.0) {
        error = "stick position \"" + word + "\" must be a number from -1 to 1";
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

// Parsed straight into 32 bits, so 2147483648 is refused as out of range, not wrapped. Unlike
// parseReal, it takes no leading plus.
bool parseInt(const std::string& word, std::int32_t& value, std::string& error) {
    if (parseWholeWord(word, value)) return true;
    error = "\"" + word + "\" is not a whole number (32-bit)";
    return false;
}

bool parseFloat(const std::string& word, float& value, std::string& error) {
    double v = 0;
    // The limit lies just under the largest float (about 3.4028e38), so the narrowing cast cannot
    // overflow.
    if (parseReal(word, v) && std::fabs(v) <= 3.4e38) {
        value = static_cast<float>(v);
        return true;
    }
    error = "\"" + word + "\" is not a number";
    return false;
}

// A file the game keeps in its data directory: relative, and never above it.
bool parseDataFile(const std::string& word, std::string& error) {
    const std::filesystem::path p(word);
    bool climbs = false;
    // Whole path parts are compared, so "a..b.txt" passes, while "a/../b.txt" is refused even
    // though it would end up inside.
    for (const auto& part : p) climbs |= part == "..";
    if (p.is_absolute() || climbs || word.empty()) {
        error = "\"" + word + "\" must be a path inside the data directory (relative, without ..)";
        return false;
    }
    return true;
}

bool parseScreenshotFile(const std::string& word, std::string& error) {
    const std::filesystem::path p(word);
    if (p.extension() != ".png" || p.filename() == ".png") {
        error = "screenshot file \"" + word + "\" must end in .png";
        return false;
    }
    return true;
}

// Turns the words after the command name into the command's fields.
bool fillArguments(ScriptCommand& c, const std::vector<std::string>& a, std::string& error) {
    // Indexing `a` relies on parseScript having checked the count against kCommands. On false, `c`
    // may be half filled and must be dropped.
    switch (c.op) {
        case ScriptOp::Wait: return parseSeconds(a[0], c.frames, error);
        case ScriptOp::Frames:
            if (!parseWholeWord(a[0], c.frames) || c.frames < 0) {
                error = "\"" + a[0] + "\" is not a number of frames";
                return false;
            }
            // Bounded as `wait` is: the same longest run, counted in frames.
            if (c.frames > kMaxFrames) {
                error = a[0] + " frames is longer than a script may wait (" + std::to_string(kMaxFrames) + ")";
                return false;
            }
            return true;
        case ScriptOp::WaitFor:
            c.target = a[0];
            if (a.size() < 2) {
                // Without a timeout, 10 seconds at 60 frames make 600.
                c.frames = static_cast<std::int64_t>(kDefaultWaitForSeconds * kScriptFramesPerSecond);
                return true;
            }
            return parseSeconds(a[1], c.frames, error);
        case ScriptOp::Click:
        case ScriptOp::Open:
        case ScriptOp::CheckVisible:
        case ScriptOp::CheckHidden:
        case ScriptOp::Log: c.target = a[0]; return true;
        // One frame down; the runner releases the key in the frame after.
        case ScriptOp::Key: c.frames = 1; return parseKey(a[0], c.key, error);
        case ScriptOp::Hold:
            if (!parseKey(a[0], c.key, error) || !parseSeconds(a[1], c.frames, error)) return false;
            // `hold KEY 0` parses to 0 frames; raising it to 1 lets the game see the key down at
            // least once.
            c.frames = std::max<std::int64_t>(c.frames, 1);
            return true;
        case ScriptOp::Stick:
            if (!parseAxis(a[0], c.stick.x, error) || !parseAxis(a[1], c.stick.y, error) ||
                !parseSeconds(a[2], c.frames, error))
                return false;
            c.frames = std::max<std::int64_t>(c.frames, 1);
            return true;
        case ScriptOp::SetInt:
        case ScriptOp::CheckInt: c.target = a[0]; return parseInt(a[1], c.intValue, error);
        case ScriptOp::SetFloat:
        case ScriptOp::CheckFloat: c.target = a[0]; return parseFloat(a[1], c.floatValue, error);
        case ScriptOp::SetString:
        case ScriptOp::CheckString:
        case ScriptOp::CheckLabel:
            c.target = a[0];
            c.text = a[1];
            return true;
        case ScriptOp::CheckFile: c.target = a[0]; return parseDataFile(a[0], error);
        case ScriptOp::Screenshot: c.target = a[0]; return parseScreenshotFile(a[0], error);
        case ScriptOp::Quit: return true;
    }
    return true;
}

std::string trimmed(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return "";
    const size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

// Walks the line once with `i`; each pass of the outer loop skips one blank, stops at a comment or
// reads one word. On false, `words` may hold the words read before the error. The line `log "a b"
// # note` gives `log` and `a b`.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    // Carriage return counts as a blank, so files with CRLF line ends parse the same.
    auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it is, so "C:\new" keeps both
                // the backslash and the n.
                if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += ch;
            }
            if (!closed) {
                error = "the quoted text is not closed";
                return false;
            }
            // Refuses `"a"b`, which would otherwise become two words; a comment may follow the
            // quote directly.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                error = "a closing quote must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) {
                if (line[i] == '"') {
                    error = "a quote inside a word (put the whole text in quotes)";
                    return false;
                }
                word += line[i++];
            }
        }
        // An empty pair of quotes gets here too and gives an empty word, which is how `set_string
        // KEY ""` stores an empty text.
        words.push_back(std::move(word));
    }
    return true;
}

ScriptParseResult parseScript(std::string_view text, std::string fileName) {
    ScriptParseResult result;
    result.script.fileName = std::move(fileName);
    std::vector<std::string> words;
    int lineNumber = 0;
    size_t start = 0;
    // An empty text gets one pass as an empty line. After the last line `start` lies past the
    // size, which ends the loop.
    while (start <= text.size()) {
        // With no newline left, find returns npos, the largest size_t, and min picks the end of
        // the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Each `fail` is followed by `continue`, so a bad line gives one error and the lines after
        // it are still checked.
        auto fail = [&](std::string message) { result.errors.push_back({lineNumber, std::move(message)}); };

        if (!engine::utf8::valid(line)) {
            fail("the line is not valid UTF-8");
            continue;
        }
        std::string error;
        if (!splitScriptLine(line, words, error)) {
            fail(error);
            continue;
        }
        if (words.empty()) continue;
        const CommandShape* shape = shapeOf(words[0]);
        if (!shape) {
            fail("unknown command \"" + words[0] + "\"");
            continue;
        }
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (args.size() < shape->minArgs || args.size() > shape->maxArgs) {
            // Reads, for example, "wait_for takes 1 or 2 arguments, got 3". The "or" is right only
            // while a command's limits differ by at most one.
            fail(std::string(shape->name) + " takes " +
                 (shape->minArgs == shape->maxArgs
                      ? std::to_string(shape->minArgs)
                      : std::to_string(shape->minArgs) + " or " + std::to_string(shape->maxArgs)) +
                 " argument" + (shape->maxArgs == 1 ? "" : "s") + ", got " + std::to_string(args.size()) +
                 " (usage: " + std::string(shape->usage) + ")");
            continue;
        }
        ScriptCommand command;
        command.op = shape->op;
        command.line = lineNumber;
        // The whole line, so a comment after the command shows up in the log too.
        command.source = trimmed(line);
        if (!fillArguments(command, args, error)) {
            fail(error);
            continue;
        }
        result.script.commands.push_back(std::move(command));
    }
    return result;
}

ScriptParseResult loadScript(const std::filesystem::path& file) {
    std::error_code ec;
    std::string text;
    // The error_code overload returns false instead of throwing, and a directory is refused before
    // any attempt to open it.
    bool read = std::filesystem::is_regular_file(file, ec);
    if (read) {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        read = in.is_open() && !in.bad();
    }
    if (!read) {
        ScriptParseResult failed;
        failed.script.fileName = file.string();
        failed.errors.push_back({0, "cannot read the script (no such file, or not a file)"});
        return failed;
    }
    return parseScript(text, file.string());
}

std::string formatScriptError(const std::string& fileName, const ScriptError& error) {
    if (error.line <= 0) return fileName + ": " + error.message;
    return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}
