/*
 * Picks the font file by trying sources in a fixed order and returning at the first readable one:
 * the environment variable, fontconfig's Chinese match, its general match, then each listed font.
 * The fontconfig answers are text printed by shell commands and split into lines. A command that
 * prints nothing gives no candidates, and the search moves on.
 */
#include "engine/text/font_locator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Opens the file as well as checking its type, because a regular file may still deny reading. The
// error_code overload keeps a failed lookup from throwing.
bool readable(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

// Runs a fixed fontconfig command (no outside text goes into it) and returns what it printed.
std::string run(const char* command) {
    std::string out;
    FILE* pipe = popen(command, "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, sep)) parts.push_back(part);
    return parts;
}

}  // namespace

FontChoice locateFont() {
    if (const char* env = std::getenv("OPENCOURT_FONT"); env && *env) {
        if (readable(env)) return {env, true};
        logWarning(std::string("OPENCOURT_FONT names no readable font file: ") + env + "; looking for another font");
    }

    // The file first, then its languages, on separate lines.
    const std::string chinese = run("fc-match -f '%{file}\\n%{lang}\\n' 'sans:lang=zh-cn' 2>/dev/null");
    const auto lines = split(chinese, '\n');
    // fc-match names its closest font even when none covers the language, so the match counts only
    // if its language list, such as "en|zh-cn", has zh-cn as a whole entry.
    if (lines.size() >= 2 && readable(lines[0])) {
        for (const std::string& lang : split(lines[1], '|')) {
            if (lang == "zh-cn") return {lines[0], true};
        }
    }
    logWarning("No Chinese font found; install the Debian package fonts-wqy-microhei (or set OPENCOURT_FONT)");

    const std::string any = run("fc-match -f '%{file}\\n' 'sans' 2>/dev/null");
    if (const auto parts = split(any, '\n'); !parts.empty() && readable(parts[0])) return {parts[0], false};
    for (const std::string& file : split(run("fc-list -f '%{file}\\n' 2>/dev/null"), '\n')) {
        if (readable(file)) return {file, false};
    }
    logError("No font found at all; labels will show no text");
    return {};
}

}  // namespace engine
