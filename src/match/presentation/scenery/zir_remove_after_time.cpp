/*
 * Counts down by frame time, then destroys the whole game object, not just this component.
 */
#include "match/presentation/scenery/zir_remove_after_time.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void ZIRRemoveAfterTime::Update() {
    removeAfter -= world().time().deltaTime;
    if (removeAfter <= 0.0f) world().destroy(gameObject());
}
