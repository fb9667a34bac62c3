// Feeds arbitrary text to the automation script parser. Every line is either a command or one
// error naming its line; nothing may crash, hang or take a number it cannot hold (a wait or a frame
// count beyond the longest run). Build instructions: fuzz/CMakeLists.txt.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParseResult r = parseScript(text, "fuzz.oc");
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int last = 0;
    for (const ScriptError& e : r.errors) {
        // In order, within the text, each with a message.
        if (e.line <= last || e.line > lines || e.message.empty()) std::abort();
        last = e.line;
    }
    constexpr std::int64_t kLongestRun = 24LL * 60 * 60 * kScriptFramesPerSecond;
    for (const ScriptCommand& c : r.script.commands) {
        if (c.line < 1 || c.line > lines) std::abort();
        if (c.frames < 0 || c.frames > kLongestRun) std::abort();
    }
    // Splitting a line twice gives the same words.
    std::vector<std::string> a, b;
    std::string ea, eb;
    const std::string_view first = text.substr(0, text.find('\n'));
    if (splitScriptLine(first, a, ea) != splitScriptLine(first, b, eb) || a != b) std::abort();
    return 0;
}
