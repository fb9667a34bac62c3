#include "match/presentation/sound/sound_detection.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/ring.h"
#include "match/rules/zone_contacts.h"
#include "profile/game_context.h"

namespace {
Ring* playerRing(engine::World& world) {
    engine::GameObject* r = world.findWithTag("PlayerRing");
    return r ? r->getComponent<Ring>() : nullptr;
}
}  // namespace

void SoundDetection::Start() {
    ring = playerRing(world());
    if (!ingame) ingame = zones::controllerOf(world());
}

void SoundDetection::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    GameContext& ctx = GameContext::of(world());

    if (collision.gameObject->compareTag("Ball") && ctx.controller.isSoundOn()) {
        if (auto* source = gameObject().getComponent<engine::AudioSource>(); source && hitSoundClip) {
            source->PlayOneShot(hitSoundClip);
        }
    }

    // The rings swap tags between rounds: the one that counts is whichever is "PlayerRing" now.
    ring = playerRing(world());
    Ring* r = ring.get();
    InGameState* game = ingame.get();
    if (!game) return;
    if (r && r->isAccuracyFactorAdded && game->lastTouched && game->lastTouched->compareTag("OponentTeam")) {
        // A computer shot off the board keeps its random inaccuracy on with probability 5/9.
        r->isAccuracyFactorAdded = world().random().Range(1, 10) % 2 == 1;
    } else {
        game->shouldPlayerAccuracyFactorAdded = false;
    }
}
