#pragma once
// PlaneTrigger: the trigger under the court. Leaving it has no effect; it only keeps its own
// collider at hand.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
}

class PlaneTrigger : public engine::Component {
public:
    engine::Ref<engine::Collider> meshCollider;

    void Start() override;
    void OnTriggerExit(engine::Collider&) override {}
};
