#pragma once
// The one way game components talk to the host activity. Every host call is fire-and-forget: a
// missing host, a refusal or a host that throws all come back as false, and the game carries on.
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host_activity.h"

class HostBridge {
public:
    explicit HostBridge(engine::HostActivity& host) : host_(host) {}

    // Calls the named host operation. Never throws; false when the call failed for any reason.
    // Most callers ignore the result; the coins dialog's video button stops on false.
    bool callHost(const std::string& operation, std::vector<std::string> args = {}) noexcept;

    // The device's installed package names; nullopt when there is no host or it failed.
    std::optional<std::vector<std::string>> installedPackages() noexcept;

private:
    engine::HostActivity& host_;
};
