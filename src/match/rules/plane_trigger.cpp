/*
 * Caches its own collider at start, unless one is already set.
 */
#include "match/rules/plane_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

void PlaneTrigger::Start() {
    if (!meshCollider) meshCollider = gameObject().getComponent<engine::Collider>();
}
