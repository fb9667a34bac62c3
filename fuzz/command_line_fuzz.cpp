// Feeds arbitrary words (separated by NUL bytes) to the command-line parser and, for the words of
// `simulate`, to its own parser. A refusal must say why; whatever is accepted must be in range;
// nothing may crash. Build instructions: fuzz/CMakeLists.txt.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/simulate_options.h"

namespace {

std::vector<std::string> wordsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    return words;
}

void checkSimulate(const std::vector<std::string>& words) {
    std::string error;
    const auto o = parseSimulateArgs(words, error);
    if (!o) {
        if (error.empty()) std::abort();
        return;
    }
    if (o->matches < 1 || o->matches > 1000000) std::abort();
    if (o->strength && (*o->strength < 0 || *o->strength > 13)) std::abort();
    if (o->mode != "quick" && o->mode != "tournament") std::abort();
    if (o->dataDir && o->dataDir->empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = wordsOf(data, size);
    const CommandLine cl = parseCommandLine(words);
    if (!cl.error.empty()) return 0;
    if (cl.windowWidth < 64 || cl.windowWidth > 8192 || cl.windowHeight < 64 || cl.windowHeight > 8192) std::abort();
    if (cl.drawEvery < 1 || cl.drawEvery > 3600) std::abort();
    if (cl.frames && *cl.frames < 0) std::abort();
    if (cl.dataDir && cl.dataDir->empty()) std::abort();
    // An option's value never starts with "--" unless it was written after "=".
    if (cl.dataDir && cl.dataDir->string().rfind("--", 0) == 0) {
        bool inlineGiven = false;
        for (const std::string& w : words) inlineGiven |= w == "--data-dir=" + cl.dataDir->string();
        if (!inlineGiven) std::abort();
    }
    if (!cl.subcommand.empty()) checkSimulate(cl.subcommandArgs);
    return 0;
}
