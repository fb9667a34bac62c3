/*
 * Picks the scene's light: the first one found, provided it is enabled.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"

namespace engine {

Light* Light::main(World& world) {
    Light* l = world.findObjectOfType<Light>();
    return l && l->enabled() ? l : nullptr;
}

}  // namespace engine
