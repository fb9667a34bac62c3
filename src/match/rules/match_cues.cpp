/*
 * Hands out the world's single cue hub and broadcasts each cue to the listeners that are still
 * alive.
 */
#include "match/rules/match_cues.h"

#include <algorithm>
#include <memory>

#include "engine/core/world.h"

MatchCues& MatchCues::of(engine::World& world) {
    if (MatchCues* cues = world.system<MatchCues>()) return *cues;
    return world.addSystem(std::make_unique<MatchCues>());
}

void MatchCues::dropDestroyed() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
}

void MatchCues::send(MatchCue cue) {
    dropDestroyed();
    // A listener may make another listen; walk a copy so the list can grow meanwhile.
    const std::vector<Entry> now = listeners_;
    for (const Entry& e : now) {
        // Tested again for each entry, because an earlier listener may have destroyed this one
        // during the same walk.
        if (e.alive) e.listener->onMatchCue(cue);
    }
}

bool MatchCues::cameraIsBehind() {
    dropDestroyed();
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const Entry& e) { return e.alive && e.listener->viewIsBehind(); });
}
