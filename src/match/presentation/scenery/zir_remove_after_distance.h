#pragma once
// ZIRRemoveAfterDistance: removes its object as soon as it is left behind the camera along x,
// i.e. its x is less than the x of the object tagged "MainCamera" minus `distance`.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class ZIRRemoveAfterDistance : public engine::Component {
public:
    float distance = 10.0f;
    engine::Ref<engine::GameObject> thisTransform;  // its own object
    engine::Ref<engine::GameObject> cameraObject;   // tagged "MainCamera" (found at start)

    void Start() override;
    void Update() override;
};
