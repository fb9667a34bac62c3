#pragma once
// A stand-in phone host for tests: remembers the name of every operation the game asks for and
// answers each one with `accepts`.
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host_activity.h"

namespace engine_test {

class RecordingHost : public engine::HostActivity {
public:
    std::vector<std::string> calls;
    bool accepts = true;
    bool call(const std::string& operation, const std::vector<std::string>&) override {
        calls.push_back(operation);
        return accepts;
    }
    void tick(float) override {}
    std::optional<std::vector<std::string>> installedPackages() override { return std::nullopt; }
};

}  // namespace engine_test
