#include "match/presentation/scenery/zir_remove_after_distance.h"

#include "engine/core/world.h"

void ZIRRemoveAfterDistance::Start() {
    thisTransform = &gameObject();
    if (!cameraObject) cameraObject = world().findWithTag("MainCamera");
}

void ZIRRemoveAfterDistance::Update() {
    // Without a camera there is nothing to fall behind: the object stays.
    engine::GameObject* cam = cameraObject.get();
    if (!cam) return;
    if (transform().position().x < cam->transform().position().x - distance) world().destroy(gameObject());
}
