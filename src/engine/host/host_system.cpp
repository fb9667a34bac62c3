/*
 * Connects a host activity to the world through an answer sink and a tick.
 */
#include "engine/host/host_system.h"

#include "engine/core/world.h"

namespace engine {

HostSystem::HostSystem(World& world, std::unique_ptr<HostActivity> host) : host_(std::move(host)) {
    if (!host_) host_ = std::make_unique<NoHost>();
    // The sink keeps this pointer, so the world must outlive any answer.
    World* w = &world;
    host_->setAnswerSink([w](const std::string& objectName, const std::string& message, const std::string& value) {
        w->sendMessageTo(objectName, message, value);
    });
}

void HostSystem::scheduled(World& world) { host_->tick(world.time().unscaledDeltaTime); }

}  // namespace engine
