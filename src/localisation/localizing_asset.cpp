#include "localisation/localizing_asset.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

namespace localizing_asset {

namespace {

// A table larger than this is not ours: it is not read.
constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

std::optional<std::filesystem::path> executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> out;
    if (const auto dir = executableDir()) {
        out.push_back(*dir / ".." / "share" / "opencourt" / kFileName);
        out.push_back(*dir / "assets" / kFileName);
    }
#ifdef OC_SOURCE_ASSETS_DIR
    out.push_back(std::filesystem::path(OC_SOURCE_ASSETS_DIR) / kFileName);
#endif
    return out;
}

std::optional<std::string> read() {
    for (const std::filesystem::path& path : candidates()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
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
