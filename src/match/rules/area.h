#pragma once
// Area: the key area near a ring. A court player leaving it loses its inArea flag (which
// softens its shots); entering has no effect.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class Sphere;

class Area : public engine::Component {
public:
    engine::Ref<Sphere> sphere;

    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;
};
