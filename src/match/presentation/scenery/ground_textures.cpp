/*
 * Dresses the scene for the selected stadium by changing materials it finds by name. At start it
 * fills the material fields that are still empty, then takes one of two ways: a numbered city look
 * drawn at random, or the chosen stadium's own textures and colours. The materials are changed in
 * place, so whatever shares them changes too.
 */
#include "match/presentation/scenery/ground_textures.h"

#include "content/backdrop_textures.h"
#include "content/player_rig.h"
#include "content/stadium_looks.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "profile/game_context.h"
#include "profile/stadium_choice.h"

namespace {

// Depth first, with the object itself before its children and mesh renderers before rig parts; the
// first match wins. Null means the whole subtree has no such material.
engine::MaterialRef findBelow(engine::GameObject& object, const std::string& name) {
    for (engine::MeshRenderer* r : object.getComponents<engine::MeshRenderer>()) {
        if (r->material && r->material->name == name) return r->material;
    }
    for (RigPart* p : object.getComponents<RigPart>()) {
        if (p->material && p->material->name == name) return p->material;
    }
    for (engine::Transform* child : object.transform().children()) {
        if (engine::MaterialRef m = findBelow(child->gameObject(), name)) return m;
    }
    return nullptr;
}

// Sets the texture, or says once which material the scene lacks.
void applyTexture(const engine::MaterialRef& material, const char* materialName, const std::string& texture) {
    if (!material) {
        engine::logWarning(std::string("GroundTextures: no material named ") + materialName + " in the scene; " +
                           texture + " is not shown");
        return;
    }
    material->mainTexture = texture;
}

}  // namespace

engine::MaterialRef findSceneMaterial(engine::World& world, const std::string& name) {
    for (engine::GameObject* root : world.rootObjects()) {
        if (engine::MaterialRef m = findBelow(*root, name)) return m;
    }
    return nullptr;
}

void GroundTextures::Start() {
    // A material already set is kept; only empty fields are searched for.
    if (!bg) bg = findSceneMaterial(world(), kBackgroundMaterial);
    if (!ground) ground = findSceneMaterial(world(), kFloorMaterial);
    if (!surroundings) surroundings = findSceneMaterial(world(), kSurroundingsMaterial);
    // Gives 1 to 5, the upper end being left out. It is drawn even when the chosen court won't use
    // it, so both ways take the same one draw here.
    const int n = world().cosmeticRandom().Range(1, 6);
    const int stadium = stadiums::getSelectedStadium(GameContext::of(world()).store);
    if (stadium_looks::drawsItsLook(stadium_looks::look(stadium)))
        showCityLook(n);
    else
        showChosenCourt(stadium);
}

void GroundTextures::showCityLook(int n) {
    TexturesNumber = n;
    // A draw of 3 shows "Textures/3" behind and "Textures/g3" on the floor.
    applyTexture(bg, kBackgroundMaterial, "Textures/" + std::to_string(n));
    applyTexture(ground, kFloorMaterial, "Textures/g" + std::to_string(n));
}

void GroundTextures::showChosenCourt(int stadium) {
    const stadium_looks::StadiumLook& look = stadium_looks::look(stadium);
    // Here the number comes from the stadium's look, not from the draw.
    TexturesNumber = look.backdrop;
    applyTexture(bg, kBackgroundMaterial, backdrop_textures::backdropTexturePath(look.backdrop));
    if (bg) bg->color = look.backdropTint;
    applyTexture(ground, kFloorMaterial, look.floorTexture);
    // Missing surroundings are passed over without a warning, unlike the two textured materials.
    if (surroundings) surroundings->color = look.surroundings;
    engine::GameObject* cam = world().findWithTag("MainCamera");
    if (auto* camera = cam ? cam->getComponent<engine::Camera>() : nullptr) camera->clearColor = look.sky;
}
