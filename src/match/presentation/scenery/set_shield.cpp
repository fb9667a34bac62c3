/*
 * Start() reads the stored team once and puts the matching texture path on the renderer's
 * material, so a team stored later does not change a shield already showing.
 */
#include "match/presentation/scenery/set_shield.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "profile/game_context.h"

std::string SetShield::shieldTexture(engine::World& world, const std::string& key) {
    std::string team = GameContext::of(world).store.getString(key);
    // For example, "Visiting" with nothing stored gives "Textures/Shield_Green".
    if (team.empty()) team = key == kLocalKey ? "Blue" : "Green";
    return "Textures/Shield_" + team;
}

void SetShield::Start() {
    engine::MeshRenderer* r = gameObject().getComponent<engine::MeshRenderer>();
    if (!r) {
        engine::logWarning("SetShield: " + gameObject().name() + " has no renderer to show a shield on");
        return;
    }
    r->materialInstance().mainTexture = shieldTexture(world(), localOrVisiting);
}
