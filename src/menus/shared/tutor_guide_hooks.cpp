/*
 * Finds the guide by its tag and drives it with named messages, so the menus do not depend on its
 * class.
 */
#include "menus/shared/tutor_guide_hooks.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

bool tutorGuideExists(engine::World& world) { return world.findWithTag(kTutorGuideTag) != nullptr; }

void setTutorGuideState(engine::World& world, TutorGuideState state, bool recheck) {
    engine::GameObject* guide = world.findWithTag(kTutorGuideTag);
    if (!guide) return;  // no guide running: the usual case
    const int value = static_cast<int>(state);
    if (!guide->sendMessage(kSetTutorGuideStateMessage, value)) {
        engine::logWarning("Menu guide \"" + guide->name() + "\" does not answer " + kSetTutorGuideStateMessage +
                           " (state " + std::to_string(value) + ")");
        return;
    }
    // Sent after the state, so that the new restriction is worked out for the new step.
    if (recheck) guide->sendMessage(kCheckTutorGuideControlsMessage);
}
