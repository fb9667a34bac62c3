#include "ads/host_bridge.h"

#include <exception>

#include "engine/core/log.h"

namespace {
// A plain false is the normal desktop answer and stays silent; a throwing host is worth a line.
void logThrow(const std::string& what, const char* reason) noexcept {
    try {
        engine::logWarning("host bridge: " + what + " failed: " + reason);
    } catch (...) {}
}
}  // namespace

bool HostBridge::callHost(const std::string& operation, std::vector<std::string> args) noexcept {
    try {
        return host_.call(operation, args);
    } catch (const std::exception& e) {
        logThrow(operation, e.what());
    } catch (...) {
        logThrow(operation, "unknown exception");
    }
    return false;
}

std::optional<std::vector<std::string>> HostBridge::installedPackages() noexcept {
    try {
        return host_.installedPackages();
    } catch (const std::exception& e) {
        logThrow("installedPackages", e.what());
    } catch (...) {
        logThrow("installedPackages", "unknown exception");
    }
    return std::nullopt;
}
