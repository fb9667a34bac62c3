// Feeds arbitrary words (separated by NUL bytes) to the parser of `opencourt simulate`'s options.
// A refusal must say why; what is accepted must be in range; nothing may crash. Build
// instructions: fuzz/CMakeLists.txt.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/simulate_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    std::string error;
    const auto o = parseSimulateArgs(words, error);
    if (!o) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    if (o->matches < 1 || o->matches > 1000000) std::abort();
    if (o->strength && (*o->strength < 0 || *o->strength > 13)) std::abort();
    if (o->mode != "quick" && o->mode != "tournament" && o->mode != "knockout" && o->mode != "worldcup") std::abort();
    if (o->dataDir && o->dataDir->empty()) std::abort();
    return 0;
}
