// Fuzz target for the translation table reader: any text reads as a table or is refused with a
// log line, never a crash; every key it keeps is non-empty. Run it with -close_fd_mask=2: each
// refused document logs a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localisation/localizing_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    localisation::Table table;
    if (localisation::readTable(std::string_view(reinterpret_cast<const char*>(data), size), table)) {
        for (const auto& [key, texts] : table) {
            if (key.empty()) std::abort();
        }
    }
    return 0;
}
