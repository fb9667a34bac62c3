#include "match/presentation/scenery/court_dancers.h"

#include <string>

#include "content/dancer_clips.h"
#include "content/player_rig.h"
#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "match/presentation/scenery/dancing_girls_manager.h"

using engine::GameObject;
namespace cd = court_dancers;

namespace {

PlayerRigLook dancerLook() {
    return {engine::makeMaterial("Diffuse", {0.95f, 0.3f, 0.6f, 1.0f}),    // costume
            engine::makeMaterial("Diffuse", {0.85f, 0.65f, 0.52f, 1.0f}),  // skin
            engine::makeMaterial("Diffuse", {1.0f, 1.0f, 1.0f, 1.0f})};    // boots
}

GameObject& buildDancer(engine::World& w, GameObject& group, int index, const PlayerRigLook& look) {
    GameObject& d = w.createObject("Dancer" + std::to_string(index + 1), &group.transform());
    // Side by side along the group's own x, which its turn lays along the court's length.
    const float along = (static_cast<float>(index) - 0.5f * (cd::kCount - 1)) * cd::kSpacing;
    d.transform().setLocalPosition({along, 0.0f, 0.0f});
    d.transform().setLocalScale(glm::vec3(cd::kScale));
    buildPlayerRig(d, look);
    // The rig's blocking arm is only for court players: a dancer has nothing to block.
    for (engine::BoxCollider* box : d.getComponentsInChildren<engine::BoxCollider>()) box->setEnabled(false);
    auto& anim = d.addComponent<engine::Animation>();
    anim.cullingType = engine::AnimationCulling::BasedOnRenderers;  // only the picture looks at a dancer
    addDancerClips(anim);
    return d;
}

}  // namespace

GameObject& buildCourtDancers(engine::World& w) {
    GameObject& group = w.createObject("DancingGirls");
    group.transform().setPosition({cd::kX, 0.0f, 0.0f});
    group.transform().setEulerAngles({0.0f, -90.0f, 0.0f});  // face -x, toward the cameras
    const PlayerRigLook look = dancerLook();
    for (int i = 0; i < cd::kCount; ++i) buildDancer(w, group, i, look);
    group.addComponent<DancingGirlsManager>();  // after its dancers: it starts them on creation
    return group;
}
