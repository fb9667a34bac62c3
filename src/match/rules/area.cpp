/*
 * Clears a court player's inArea flag on trigger exit; the zone helper resolves the collider's
 * object first, and whatever yields no player is ignored.
 */
#include "match/rules/area.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"
#include "match/rules/zone_contacts.h"

void Area::Start() {
    if (!sphere) sphere = zones::findBall(world());
}

void Area::OnTriggerExit(engine::Collider& other) {
    if (engine::GameObject* courtPlayer = zones::courtPlayerOf(other.gameObject())) {
        if (Player* p = courtPlayer->getComponent<Player>()) p->inArea = false;
    }
}
