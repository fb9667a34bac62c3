#include "match/rules/animation_controller.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"

using engine::GameObject;

namespace {

// A hit at (almost) no distance is a collider the sensor starts inside (the ball's own, or a
// volume the ball is in): the engine the game was made for never reports those.
constexpr float kInsideDistance = 1e-4f;

}  // namespace

void AnimationController::Start() {
    if (!sphere) {
        if (engine::Transform* p = transform().parent()) sphere = p->gameObject().getComponent<Sphere>();
    }
}

void AnimationController::LateUpdate() {
    Sphere* s = sphere.get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(world());
    if (!s || !physics) return;

    const glm::vec3 origin = transform().position();
    const glm::vec3 dir = transform().forward();
    const GameObject& ball = s->gameObject();
    bool found = false;
    // The ball's own colliders (and those below it) are not the sensor's business.
    for (const engine::RaycastHit& h :
         physics->raycastAll(origin, dir, kRayLength, engine::kAllLayers, true, &ball.transform())) {
        if (!h.collider || h.distance < kInsideDistance) continue;
        hit = h;  // nearest first
        found = true;
        break;
    }
    if (!found) {
        hit = engine::RaycastHit{};
        return;
    }
    const std::string& name = hit.collider->gameObject().name();

    // A blocking forearm right in front: the ball drops where it is.
    if (name == "Bip001 L Forearm" && hit.distance < kBlockDistance) {
        const glm::vec3 v = s->velocity();
        s->setVelocity({0.0f, v.y, 0.0f});
    }
    if ((name == "Baseline_Trigger" || name == "Board") && hit.distance < kBoardDistance) dunkMeetsBoard();
}

void AnimationController::dunkMeetsBoard() {
    Sphere* s = sphere.get();
    Player* dunker = s ? s->ownerPlayer() : nullptr;
    engine::Animation* anim = dunker ? dunker->animation() : nullptr;
    if (!anim) return;
    const bool dunking = anim->IsPlaying("dunk") || anim->IsPlaying("dunk2_") || anim->IsPlaying("dunk3_");
    if (!dunking) return;

    Player::playerSpeedFactor = 0.0f;
    // Early in the jump the dunk becomes a shot; later it is cut short.
    struct Early {
        const char* clip;
        float before;
    };
    for (const Early& e : {Early{"dunk", 0.05f}, Early{"dunk2_", 0.12f}, Early{"dunk3_", 0.04f}}) {
        if (!anim->IsPlaying(e.clip)) continue;
        engine::AnimationState* st = anim->state(e.clip);
        if (st && st->normalizedTime() < e.before) {
            st->setNormalizedTime(1.0f);
            anim->Play("shoot");
            s->isdunkShoot = false;
            return;
        }
    }
    for (const char* clip : {"dunk", "dunk2_", "dunk3_"}) {
        if (engine::AnimationState* st = anim->state(clip)) st->setNormalizedTime(0.8f);
    }
    anim->CrossFade("idle");
}

void AnimationController::specialblockEffects() {
    engine::Ref<GameObject> burst = world().instantiate("Prefabs/BlockExplosive");
    if (GameObject* b = burst.get()) b->transform().setPosition(transform().position());
    blockEffect = false;
    invoke("blockEffectAgain", 3.0f, [] { blockEffect = true; });
}
