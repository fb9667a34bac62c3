/*
 * Reads the translation table's file into a string, trying the installed data root before the
 * source tree. A candidate that is missing, too large or unreadable is skipped so that the next
 * one still gets its turn.
 */
#include "localisation/localizing_asset.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/data_files.h"

namespace localizing_asset {

namespace {

// A table larger than this is not ours: it is not read.
constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

}  // namespace

std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> out;
    const engine::DataRoots& roots = engine::programDataRoots();
    for (const std::filesystem::path& root : {roots.installed, roots.source}) {
        if (!root.empty()) out.push_back(root / kFileName);
    }
    return out;
}

std::optional<std::string> read() {
    for (const std::filesystem::path& path : candidates()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // The size is checked before the content is read, so an oversized file never reaches
        // memory; one of exactly 4194304 bytes still passes.
        if (ec || size > kMaxBytes) continue;
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) continue;
        return text.str();
    }
    return std::nullopt;
}

}  // namespace localizing_asset
