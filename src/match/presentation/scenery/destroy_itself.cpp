/*
 * Sets a timer at start that destroys its own object, choosing the delay by name.
 */
#include "match/presentation/scenery/destroy_itself.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void DestroyItself::Start() {
    const float after = gameObject().name() == "Light" ? kLightLifetime : kLifetime;
    invoke("DestroyItself", after, [this] { world().destroy(gameObject()); });
}
