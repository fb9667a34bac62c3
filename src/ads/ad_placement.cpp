/*
 * Drops empty and "None" placements silently, then logs the request before looking for a host,
 * which may be absent.
 */
#include "ads/ad_placement.h"

#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

void requestAdPlacement(engine::World& world, const std::string& placement) {
    if (placement.empty() || placement == "None") return;
    engine::logInfo("Ad placement requested: " + placement);
    if (HostBridge* host = world.service<HostBridge>()) host->callHost(placement);
}
