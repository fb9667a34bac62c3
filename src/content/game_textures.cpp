/*
 * Hands the one registry to six content modules in turn, so a new family of textures needs its own
 * register function and a call here to be found by path.
 */
#include "content/game_textures.h"

#include "content/backdrop_textures.h"
#include "content/court_textures.h"
#include "content/kit_textures.h"
#include "content/prop_textures.h"
#include "content/shield_textures.h"
#include "content/title_art.h"

void registerGameTextures(engine::TextureRegistry& registry) {
    court_textures::registerCourtTextures(registry);
    kit_textures::registerKitTextures(registry);
    backdrop_textures::registerBackdropTextures(registry);
    shield_textures::registerShieldTextures(registry);
    prop_textures::registerPropTextures(registry);
    title_art::registerTitleArt(registry);
}
