/*
 * Draws one dance clip when created and starts it on the direct children that have an Animation,
 * so the dancers must exist before this component is added.
 */
#include "match/presentation/scenery/dancing_girls_manager.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

void DancingGirlsManager::Awake() {
    // The upper end is left out: 1, 2 or 3.
    const int n = world().cosmeticRandom().Range(1, 4);
    clip_ = "dance_" + std::to_string(n);
    for (engine::Transform* child : transform().children()) {
        engine::Animation* anim = child->gameObject().getComponent<engine::Animation>();
        if (!anim) {
            engine::logWarning("DancingGirlsManager: " + child->gameObject().name() +
                               " has no Animation; it stands still");
            continue;
        }
        anim->Play(clip_);
    }
}
