#pragma once
// Puts a host activity into the frame: its answers are delivered as named messages to named
// scene objects during the scheduled phase, on real time (a paused game still gets its reward).
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/host/host_activity.h"

namespace engine {

class HostSystem : public EngineSystem {
public:
    HostSystem(World& world, std::unique_ptr<HostActivity> host);
    HostActivity& host() { return *host_; }
    void scheduled(World& world) override;

private:
    std::unique_ptr<HostActivity> host_;
};

}  // namespace engine
